// The matches of a search in an editor document, numbered through its text
// nodes in document order. The highlighting and the jump to the n-th match
// share this walk, so match n is the same match in both.

import type { Node as PmNode } from '@tiptap/pm/model';

import { scanMatches } from '../data/content/buildSearchRegExp';

export interface TextMatch {
  from: number;
  to: number;
  index: number;
}

export interface DocRange {
  from: number;
  to: number;
}

function textNodes(doc: PmNode, { from, to }: DocRange): { text: string; pos: number }[] {
  const nodes: { text: string; pos: number }[] = [];
  doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isText) return true;
    nodes.push({ text: node.text ?? '', pos });
    return false;
  });
  return nodes;
}

/**
 * Matches never span two text nodes; an empty match moves on by one
 * character. Each node is scanned as the project search scans text. With a
 * range, only the text nodes it touches are searched, and
 * the numbering starts at 0 there.
 */
export function* matchesOf(doc: PmNode, pattern: RegExp, range: DocRange = { from: 0, to: doc.content.size }): Generator<TextMatch> {
  let index = 0;
  for (const { text, pos } of textNodes(doc, range)) {
    const found: { from: number; to: number }[] = [];
    scanMatches(text, pattern, (at, matched) => {
      found.push({ from: pos + at, to: pos + at + matched.length });
      return true;
    });
    for (const match of found) yield { ...match, index: index++ };
  }
}

export function matchPositions(doc: PmNode, pattern: RegExp): number[] {
  return Array.from(matchesOf(doc, pattern), (match) => match.from);
}

/** The n-th match of the document, as numbered above. */
export function matchAt(doc: PmNode, pattern: RegExp, n: number): TextMatch | undefined {
  for (const match of matchesOf(doc, pattern)) if (match.index === n) return match;
  return undefined;
}
