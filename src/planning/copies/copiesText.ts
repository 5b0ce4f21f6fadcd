// The wording of the Copies tab: how many copies a document has, how its
// words have moved since a copy, and the words of stored content.

import { childrenOf, looksLikeJson, parseStoredDoc, plainTextDoc, type DocNode } from '../../data/content/parseDoc';
import type { Snapshot } from '../../data/records/records';

const grouped = new Intl.NumberFormat();

export function copiesLabel(n: number): string {
  if (n === 0) return 'No copies kept yet';
  return n === 1 ? '1 copy kept' : `${grouped.format(n)} copies kept`;
}

function texts(node: DocNode, into: string[]): string[] {
  if (typeof node.text === 'string') into.push(node.text);
  for (const child of childrenOf(node)) texts(child, into);
  return into;
}

/** Words of stored content; JSON that is not a document counts 0. */
export function storedDocWordCount(content: string): number {
  const doc = looksLikeJson(content) ? parseStoredDoc(content) : plainTextDoc(content);
  if (!doc) return 0;
  return texts(doc, []).join(' ').split(/\s+/).filter((w) => w !== '').length;
}

export function wordDeltaLabel(copyWords: number, currentContent: string): string {
  const d = storedDocWordCount(currentContent) - copyWords;
  if (d === 0) return 'unchanged since';
  return d > 0 ? `${grouped.format(d)} added since` : `${grouped.format(-d)} cut since`;
}

export const KEPT_SHOWN_WITHOUT_ASKING = 3;

/**
 * The copies listed: all of them, unless more than three are kept and the
 * author has not asked for them, when only the automatic ones are.
 */
export function listedCopies(copies: readonly Snapshot[], showKept: boolean): Snapshot[] {
  const kept = copies.filter((c) => !c.auto).length;
  return kept <= KEPT_SHOWN_WITHOUT_ASKING || showKept ? [...copies] : copies.filter((c) => c.auto);
}
