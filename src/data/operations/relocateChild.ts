// The one relocation rule for records ordered under a parent (scenes in
// chapters, chapters in parts): take the record out, sort the destination's
// other records by `order`, insert it at the clamped index, and write every
// record of the list back with its new position and the destination as
// parent. When the parent changed, the old parent's list is renumbered too.
// Relocations are not stamped. Callers run this inside a transaction over
// the table.

import type { Table, UpdateSpec } from 'dexie';

import { insertAt, sortByOrder } from '../records/order';

type Child<K extends string> = { id: string; order: number } & Record<K, string>;

export async function relocateChild<K extends 'chapterId' | 'partId', T extends Child<K>>(
  table: Table<T, string>,
  parentKey: K,
  id: string,
  toParentId: string,
  toIndex: number,
): Promise<void> {
  const moving = await table.get(id);
  if (!moving) return;
  const fromParentId = moving[parentKey];
  const siblings = await table.where(parentKey).equals(toParentId).toArray();
  const list = insertAt(
    sortByOrder(siblings.filter((s) => s.id !== id)),
    moving,
    toIndex,
  );
  await writePositions(table, parentKey, list, toParentId);
  if (fromParentId !== toParentId) {
    const left = await table.where(parentKey).equals(fromParentId).toArray();
    await writePositions(table, parentKey, sortByOrder(left.filter((s) => s.id !== id)), fromParentId);
  }
}

async function writePositions<K extends string, T extends Child<K>>(
  table: Table<T, string>,
  parentKey: K,
  list: readonly T[],
  parentId: string,
): Promise<void> {
  for (const [order, record] of list.entries()) {
    if (record.order === order && record[parentKey] === parentId) continue;
    const changes: Record<string, unknown> = { order, [parentKey]: parentId };
    await table.update(record.id, changes as UpdateSpec<T>);
  }
}
