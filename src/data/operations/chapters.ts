// Chapters: insert, update, delete and move between parts.

import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { nextOrderAfter } from '../records/order';
import type { Chapter, Patch } from '../records/records';
import { relocateChild } from './relocateChild';
import { deleteSnapshotsOf } from './snapshots';
import { updateRecord } from './updateRecord';

/** A numbered chapter without a word target: how every new chapter starts. */
export function blankChapter(at: Pick<Chapter, 'id' | 'projectId' | 'partId' | 'title' | 'order'>): Chapter {
  // Members in the order the project file writes them.
  return {
    id: at.id,
    projectId: at.projectId,
    partId: at.partId,
    title: at.title,
    order: at.order,
    targetWords: 0,
    numbered: true,
  };
}

export async function insertChapter(projectId: string, partId: string, title = 'New chapter'): Promise<string> {
  const id = newId();
  await appDb.transaction('rw', appDb.chapters, async () => {
    const siblings = await appDb.chapters.where('partId').equals(partId).toArray();
    await appDb.chapters.add(blankChapter({ id, projectId, partId, title, order: nextOrderAfter(siblings) }));
  });
  return id;
}

export async function updateChapter(id: string, patch: Patch<Chapter>): Promise<void> {
  await updateRecord(appDb.chapters, id, patch, false);
}

/** Deletes the chapter and its scenes together, then the scenes' copies. */
export async function deleteChapter(id: string): Promise<void> {
  const sceneIds = await appDb.scenes.where('chapterId').equals(id).primaryKeys();
  await appDb.transaction('rw', [appDb.chapters, appDb.scenes], async () => {
    await appDb.scenes.where('chapterId').equals(id).delete();
    await appDb.chapters.delete(id);
  });
  for (const sceneId of sceneIds) await deleteSnapshotsOf(sceneId);
}

/**
 * Moves a chapter to a part at an index counted among that part's other
 * chapters (clamped; past the end appends). Both parts are renumbered when
 * the chapter changes part.
 */
export async function relocateChapter(chapterId: string, toPartId: string, toIndex: number): Promise<void> {
  await appDb.transaction('rw', appDb.chapters, () =>
    relocateChild(appDb.chapters, 'partId', chapterId, toPartId, toIndex),
  );
}
