// Word counts of an editor document. The saved count of a scene follows the
// editor's character count: blocks, hard breaks and pictures each stand for
// a space, and only the space character separates words, so a tab or a
// no-break space joins two words.

import type { Node as PmNode } from '@tiptap/pm/model';

function textOf(doc: PmNode, leafText: string): string {
  return doc.textBetween(0, doc.content.size, ' ', leafText);
}

const SPACE = 0x20;

/** Counted at every save of a scene: runs of characters between spaces, without splitting the text into words. */
export function editorWordCount(doc: PmNode): number {
  const text = textOf(doc, ' ');
  let words = 0;
  for (let i = 0; i < text.length; i += 1) {
    if (text.charCodeAt(i) !== SPACE && (i === 0 || text.charCodeAt(i - 1) === SPACE)) words += 1;
  }
  return words;
}

/** The count the new half of a split scene is given: runs of white space separate words. */
export function splitHalfWordCount(doc: PmNode): number {
  return textOf(doc, '').split(/\s+/).filter((word) => word !== '').length;
}
