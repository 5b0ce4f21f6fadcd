// The relocation rule for records ordered over a whole project (timeline
// events, notes): take the record out, sort the project's other records by
// `order`, insert it at the clamped index and renumber the list 0, 1, 2 ….
// Only records whose number changes are written; relocations are not
// stamped. Callers run this inside a transaction over the table.

import type { Table, UpdateSpec } from 'dexie';

import { insertAt, sortByOrder } from '../records/order';

type Ordered = { id: string; projectId: string; order: number };

export async function relocateInProject<T extends Ordered>(
  table: Table<T, string>,
  id: string,
  index: number,
): Promise<void> {
  const moving = await table.get(id);
  if (!moving) return;
  const all = await table.where('projectId').equals(moving.projectId).toArray();
  const others = sortByOrder(all).filter((r) => r.id !== id);
  await renumber(table, insertAt(others, moving, index));
}

/** Writes each record's place in `list` as its `order`, where it differs. */
export async function renumber<T extends Ordered>(table: Table<T, string>, list: readonly T[]): Promise<void> {
  for (const [order, record] of list.entries()) {
    if (record.order === order) continue;
    const changes: Record<string, unknown> = { order };
    await table.update(record.id, changes as UpdateSpec<T>);
  }
}
