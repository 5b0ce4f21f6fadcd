// The matches of a search in an editor document, numbered through its text
// nodes in document order. The highlighting and the jump to the n-th match
// share this walk, so match n is the same match in both.

import type { Node as PmNode } from '@tiptap/pm/model';

export interface TextMatch {
  from: number;
  to: number;
  index: number;
}

/** Matches never span two text nodes; an empty match moves on by one character. */
export function forEachMatch(doc: PmNode, pattern: RegExp, visit: (match: TextMatch) => void): void {
  let index = 0;
  doc.descendants((node, pos) => {
    if (!node.isText) return true;
    const text = node.text ?? '';
    pattern.lastIndex = 0;
    for (let found = pattern.exec(text); found; found = pattern.exec(text)) {
      const from = pos + found.index;
      visit({ from, to: from + found[0].length, index });
      index += 1;
      if (found[0].length === 0) pattern.lastIndex += 1;
      if (!pattern.global) break;
    }
    return false;
  });
}

export function matchPositions(doc: PmNode, pattern: RegExp): number[] {
  const positions: number[] = [];
  forEachMatch(doc, pattern, (match) => positions.push(match.from));
  return positions;
}
