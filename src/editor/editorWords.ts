// Word counts of an editor document. The saved count of a scene follows the
// editor's character count: blocks, hard breaks and pictures each stand for
// a space, and only the space character separates words, so a tab or a
// no-break space joins two words.

import type { Node as PmNode } from '@tiptap/pm/model';

function textOf(doc: PmNode, leafText: string): string {
  return doc.textBetween(0, doc.content.size, ' ', leafText);
}

export function editorWordCount(doc: PmNode): number {
  return textOf(doc, ' ').split(' ').filter((word) => word !== '').length;
}

/** The count the new half of a split scene is given: runs of white space separate words. */
export function splitHalfWordCount(doc: PmNode): number {
  return textOf(doc, '').split(/\s+/).filter((word) => word !== '').length;
}
