// Where a scene splits in two. A plain split cuts at the cursor (the start of
// a selection); a named split cuts after the selection, which stays at the
// end of the first scene and names the new one.

import type { Node as PmNode } from '@tiptap/pm/model';

export interface SplitHalves {
  first: PmNode;
  second: PmNode;
  title: string;
}

export const SPLIT_NEEDS_TEXT_NOTICE = 'Put the cursor where the new scene should start.';

/** Undefined when either half would hold no text. */
export function splitDocument(doc: PmNode, from: number, to: number, named: boolean): SplitHalves | undefined {
  const at = named ? to : from;
  const first = doc.cut(0, at);
  const second = doc.cut(at);
  if (first.textContent.trim() === '' || second.textContent.trim() === '') return undefined;
  return { first, second, title: named ? doc.textBetween(from, to, ' ').trim() : '' };
}
