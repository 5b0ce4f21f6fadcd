// What a step changed in an editor document, for the drawings kept from step
// to step (search highlights, tab stops) that look again only where the text
// changed.

import { Mapping, StepMap } from '@tiptap/pm/transform';
import type { Transaction } from '@tiptap/pm/state';

import type { DocRange } from './matchPositions';

export interface BlockChange {
  /** The old document's positions to the new one's, across what changed. */
  map: Mapping;
  /** The text blocks of the new document that hold what changed. */
  blocks: DocRange;
}

/**
 * What a step changed, by comparing the two documents rather than reading
 * the step: taking in the store's copy replaces the whole document in one
 * step, yet changes a word or nothing, and what is drawn elsewhere stays.
 * Marks count as changes; undefined when the text is the same.
 */
export function changedBlocks(tr: Transaction): BlockChange | undefined {
  const start = tr.before.content.findDiffStart(tr.doc.content);
  if (start === null) return undefined;
  const end = tr.before.content.findDiffEnd(tr.doc.content) ?? { a: start, b: start };
  // Repeated text lets the two ends overlap the start: move both past it.
  const overlap = Math.max(0, start - Math.min(end.a, end.b));
  const endA = end.a + overlap;
  const endB = end.b + overlap;
  let from = Math.max(0, start - 1);
  let to = Math.min(tr.doc.content.size, endB + 1);
  tr.doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isTextblock) return true;
    from = Math.min(from, pos);
    to = Math.max(to, pos + node.nodeSize);
    return false;
  });
  return { map: new Mapping([new StepMap([start, endA - start, endB - start])]), blocks: { from, to } };
}
