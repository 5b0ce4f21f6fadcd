// Merging a patch into a stored record.
//
// An explicit `undefined` in the patch removes the member (Dexie's `update`
// does exactly that); updating an id that is not stored does nothing. A
// stamped update also sets `updatedAt`.

import type { Table, UpdateSpec } from 'dexie';

import type { Patch } from './records';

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
