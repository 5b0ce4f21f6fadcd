// Front and back matter pages.

import { appDb } from '../records/db';
import { matterKindOfTitle } from './matterKind';
import { newId } from '../records/newId';
import { insertAt, nextOrderAfter, sortByOrder } from '../records/order';
import type { MatterItem, MatterPosition, Patch } from '../records/records';
import { deleteSnapshotsOf } from './snapshots';
import { updateRecord } from './updateRecord';

/** Both positions in one list, by `order`. */
export async function listMatter(projectId: string): Promise<MatterItem[]> {
  return sortByOrder(await appDb.matter.where('projectId').equals(projectId).toArray());
}

export async function insertMatter(
  projectId: string,
  position: MatterPosition,
  title: string,
  content = '',
): Promise<string> {
  const id = newId();
  const kind = matterKindOfTitle(title);
  await appDb.transaction('rw', appDb.matter, async () => {
    const pages = await appDb.matter.where('projectId').equals(projectId).toArray();
    await appDb.matter.add({
      id,
      projectId,
      position,
      ...(kind !== undefined ? { kind } : {}),
      title,
      content,
      order: nextOrderAfter(pages.filter((p) => p.position === position)),
      included: true,
      updatedAt: Date.now(),
    });
  });
  return id;
}

export async function updateMatter(id: string, patch: Patch<MatterItem>): Promise<void> {
  await updateRecord(appDb.matter, id, patch, true);
}

export async function getMatter(id: string): Promise<MatterItem | undefined> {
  return appDb.matter.get(id);
}

export async function putMatter(page: MatterItem): Promise<void> {
  await appDb.matter.put(page);
}

/** Deletes the page, then its copies. */
export async function deleteMatter(id: string): Promise<void> {
  await appDb.matter.delete(id);
  await deleteSnapshotsOf(id);
}

/**
 * Moves a page to a position at an index among that position's other pages.
 * Only the target position's list is renumbered; gaps left in the other are
 * harmless, as lists are sorted, never indexed, by `order`.
 */
export async function relocateMatter(id: string, position: MatterPosition, index: number): Promise<void> {
  await appDb.transaction('rw', appDb.matter, async () => {
    const page = await appDb.matter.get(id);
    if (!page) return;
    const pages = await appDb.matter.where('projectId').equals(page.projectId).toArray();
    const others = sortByOrder(pages.filter((p) => p.position === position && p.id !== id));
    for (const [order, p] of insertAt(others, page, index).entries()) {
      if (p.order !== order || p.position !== position) await appDb.matter.update(p.id, { order, position });
    }
  });
}
