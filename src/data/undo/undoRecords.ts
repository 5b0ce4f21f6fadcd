// Undo of additions and deletions in the manuscript tree: whole records
// captured before a deletion and written back with their ids, orders and
// times, and single-record deletions that undo an addition.
//
// Deleting a scene deletes its kept copies too, so a deletion captures them
// with the records and its undo puts them back. They live on in the undo
// entry only: once the entry is gone (pushed off the stack, or the project
// closed), the deletion can no longer be undone and the copies are gone with
// it.

import { appDb } from '../records/db';
import type { Chapter, Part, Scene, Snapshot } from '../records/records';

export interface CapturedScene {
  scene: Scene;
  copies: Snapshot[];
}

export interface CapturedChapter {
  chapter: Chapter;
  scenes: Scene[];
  copies: Snapshot[];
}

export interface CapturedPart {
  part: Part;
  chapters: Chapter[];
  scenes: Scene[];
  copies: Snapshot[];
}

/** The kept copies of the given documents, automatic ones included. */
export async function captureCopiesOf(targetIds: readonly string[]): Promise<Snapshot[]> {
  return targetIds.length === 0 ? [] : appDb.snapshots.where('targetId').anyOf([...targetIds]).toArray();
}

/** Puts copies deleted with their document back. */
export async function restoreCopies(copies: readonly Snapshot[]): Promise<void> {
  await appDb.snapshots.bulkPut([...copies]);
}

export async function captureScene(id: string): Promise<CapturedScene | undefined> {
  return appDb.transaction('r', [appDb.scenes, appDb.snapshots], async () => {
    const scene = await appDb.scenes.get(id);
    return scene && { scene, copies: await captureCopiesOf([id]) };
  });
}

export async function restoreScene(captured: CapturedScene): Promise<void> {
  await appDb.transaction('rw', [appDb.scenes, appDb.snapshots], async () => {
    await appDb.scenes.put(captured.scene);
    await appDb.snapshots.bulkPut(captured.copies);
  });
}

export async function captureChapter(id: string): Promise<CapturedChapter | undefined> {
  return appDb.transaction('r', [appDb.chapters, appDb.scenes, appDb.snapshots], async () => {
    const chapter = await appDb.chapters.get(id);
    if (!chapter) return undefined;
    const scenes = await appDb.scenes.where('chapterId').equals(id).toArray();
    return { chapter, scenes, copies: await captureCopiesOf(scenes.map((s) => s.id)) };
  });
}

export async function restoreChapter(captured: CapturedChapter): Promise<void> {
  await appDb.transaction('rw', [appDb.chapters, appDb.scenes, appDb.snapshots], async () => {
    await appDb.chapters.put(captured.chapter);
    await appDb.scenes.bulkPut(captured.scenes);
    await appDb.snapshots.bulkPut(captured.copies);
  });
}

export async function capturePart(id: string): Promise<CapturedPart | undefined> {
  return appDb.transaction('r', [appDb.parts, appDb.chapters, appDb.scenes, appDb.snapshots], async () => {
    const part = await appDb.parts.get(id);
    if (!part) return undefined;
    const chapters = await appDb.chapters.where('partId').equals(id).toArray();
    const scenes = await appDb.scenes.where('chapterId').anyOf(chapters.map((c) => c.id)).toArray();
    return { part, chapters, scenes, copies: await captureCopiesOf(scenes.map((s) => s.id)) };
  });
}

export async function restorePart(captured: CapturedPart): Promise<void> {
  await appDb.transaction('rw', [appDb.parts, appDb.chapters, appDb.scenes, appDb.snapshots], async () => {
    await appDb.parts.put(captured.part);
    await appDb.chapters.bulkPut(captured.chapters);
    await appDb.scenes.bulkPut(captured.scenes);
    await appDb.snapshots.bulkPut(captured.copies);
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
