// Undo of additions and deletions in the manuscript tree: whole records
// captured before a deletion and written back with their ids, orders and
// times, and single-record deletions that undo an addition. Copies deleted
// with a scene do not come back.

import { appDb } from '../records/db';
import type { Chapter, Part, Scene } from '../records/records';

export interface CapturedChapter {
  chapter: Chapter;
  scenes: Scene[];
}

export interface CapturedPart {
  part: Part;
  chapters: Chapter[];
  scenes: Scene[];
}

export async function captureChapter(id: string): Promise<CapturedChapter | undefined> {
  return appDb.transaction('r', [appDb.chapters, appDb.scenes], async () => {
    const chapter = await appDb.chapters.get(id);
    if (!chapter) return undefined;
    return { chapter, scenes: await appDb.scenes.where('chapterId').equals(id).toArray() };
  });
}

export async function restoreChapter(captured: CapturedChapter): Promise<void> {
  await appDb.transaction('rw', [appDb.chapters, appDb.scenes], async () => {
    await appDb.chapters.put(captured.chapter);
    await appDb.scenes.bulkPut(captured.scenes);
  });
}

export async function capturePart(id: string): Promise<CapturedPart | undefined> {
  return appDb.transaction('r', [appDb.parts, appDb.chapters, appDb.scenes], async () => {
    const part = await appDb.parts.get(id);
    if (!part) return undefined;
    const chapters = await appDb.chapters.where('partId').equals(id).toArray();
    const scenes = await appDb.scenes.where('chapterId').anyOf(chapters.map((c) => c.id)).toArray();
    return { part, chapters, scenes };
  });
}

export async function restorePart(captured: CapturedPart): Promise<void> {
  await appDb.transaction('rw', [appDb.parts, appDb.chapters, appDb.scenes], async () => {
    await appDb.parts.put(captured.part);
    await appDb.chapters.bulkPut(captured.chapters);
    await appDb.scenes.bulkPut(captured.scenes);
  });
}

/** Deletes that one record only: nothing below it and no copies. */
export async function deleteEntityRecord(id: string): Promise<void> {
  await appDb.entities.delete(id);
}

export async function deleteSceneRecord(id: string): Promise<void> {
  await appDb.scenes.delete(id);
}

export async function deleteChapterRecord(id: string): Promise<void> {
  await appDb.chapters.delete(id);
}

export async function deletePartRecord(id: string): Promise<void> {
  await appDb.parts.delete(id);
}
