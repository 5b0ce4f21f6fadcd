// Parts of the manuscript.

import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { nextOrderAfter } from '../records/order';
import type { Part, Patch } from '../records/records';
import { deleteSnapshotsOf } from './snapshots';
import { updateRecord } from './updateRecord';

export async function insertPart(projectId: string, title = 'New part'): Promise<string> {
  const id = newId();
  await appDb.transaction('rw', appDb.parts, async () => {
    const siblings = await appDb.parts.where('projectId').equals(projectId).toArray();
    await appDb.parts.add({ id, projectId, title, order: nextOrderAfter(siblings), targetWords: 0 });
  });
  return id;
}

/** Parts and chapters are not stamped: only their contents carry edit times. */
export async function updatePart(id: string, patch: Patch<Part>): Promise<void> {
  await updateRecord(appDb.parts, id, patch, false);
}

/** Deletes the part, its chapters and their scenes, then those scenes' copies. */
export async function deletePart(id: string): Promise<void> {
  const chapterIds = await appDb.chapters.where('partId').equals(id).primaryKeys();
  const sceneIds = await appDb.scenes.where('chapterId').anyOf(chapterIds).primaryKeys();
  await appDb.transaction('rw', [appDb.parts, appDb.chapters, appDb.scenes], async () => {
    // Read again inside the transaction, so a scene added meanwhile goes too.
    const chapters = await appDb.chapters.where('partId').equals(id).primaryKeys();
    for (const chapterId of chapters) await appDb.scenes.where('chapterId').equals(chapterId).delete();
    await appDb.chapters.bulkDelete(chapters);
    await appDb.parts.delete(id);
  });
  for (const sceneId of sceneIds) await deleteSnapshotsOf(sceneId);
}
