// Merging a patch into a stored record.
//
// An explicit `undefined` in the patch removes the member (Dexie's `update`
// does exactly that); updating an id that is not stored does nothing. A
// stamped update also sets `updatedAt`.

import type { Table, UpdateSpec } from 'dexie';

import type { Patch } from '../records/records';

export async function updateRecord<T extends { id: string }>(
  table: Table<T, string>,
  id: string,
  patch: Patch<T>,
  stamp: boolean,
): Promise<void> {
  // Ids and owners never change through a patch, even when a caller's object
  // carries them.
  const { id: _id, projectId: _projectId, ...changes } = patch as Record<string, unknown>;
  if (stamp) changes.updatedAt = Date.now();
  if (Object.keys(changes).length === 0) return;
  await table.update(id, changes as UpdateSpec<T>);
}

/**
 * Reads the stored record and writes the patch `change` makes of it, both in
 * one transaction, so two changes started together each see the other's
 * result instead of overwriting it. Answers the record as it was read
 * (undefined when it is not stored; nothing is written then).
 */
export async function rewriteRecord<T extends { id: string }>(
  table: Table<T, string>,
  id: string,
  change: (stored: T) => Patch<T> | undefined,
  stamp: boolean,
): Promise<T | undefined> {
  return table.db.transaction('rw', table, async () => {
    const stored = await table.get(id);
    const patch = stored && change(stored);
    if (patch) await updateRecord(table, id, patch, stamp);
    return stored;
  });
}
