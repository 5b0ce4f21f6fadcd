// Sibling order. A new record goes after its siblings (one more than their
// largest `order`, 0 without siblings); a move or an insertion at a position
// renumbers the list 0, 1, 2 … in its new sequence.

export function byOrder<T extends { order: number }>(a: T, b: T): number {
  return a.order - b.order;
}

export function sortByOrder<T extends { order: number }>(list: readonly T[]): T[] {
  return [...list].sort(byOrder);
}

export function nextOrderAfter(siblings: readonly { order: number }[]): number {
  let largest = -1;
  for (const s of siblings) if (Number.isFinite(s.order) && s.order > largest) largest = s.order;
  return Math.floor(largest) + 1;
}

/**
 * The list with the item inserted at index, clamped to 0 … length: an index
 * past the end appends, a negative one prepends.
 */
export function insertAt<T>(list: readonly T[], item: T, index: number): T[] {
  const at = Math.min(Math.max(Number.isFinite(index) ? Math.trunc(index) : list.length, 0), list.length);
  return [...list.slice(0, at), item, ...list.slice(at)];
}
