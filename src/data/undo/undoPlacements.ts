// Undo of moves: the placement (parent and order) of every sibling in the
// lists a move touches, captured before it and written back by the undo.
// Records deleted since are not brought back.

import { appDb } from '../records/db';

export interface ScenePlacement {
  id: string;
  chapterId: string;
  order: number;
}

export interface ChapterPlacement {
  id: string;
  partId: string;
  order: number;
}

function distinct(ids: readonly string[]): string[] {
  return [...new Set(ids)];
}

export async function captureScenePlacements(chapterIds: readonly string[]): Promise<ScenePlacement[]> {
  const scenes = await appDb.scenes.where('chapterId').anyOf(distinct(chapterIds)).toArray();
  return scenes.map((s) => ({ id: s.id, chapterId: s.chapterId, order: s.order }));
}

export async function restoreScenePlacements(placements: readonly ScenePlacement[]): Promise<void> {
  await appDb.transaction('rw', appDb.scenes, async () => {
    for (const p of placements) await appDb.scenes.update(p.id, { chapterId: p.chapterId, order: p.order });
  });
}

export async function captureChapterPlacements(partIds: readonly string[]): Promise<ChapterPlacement[]> {
  const chapters = await appDb.chapters.where('partId').anyOf(distinct(partIds)).toArray();
  return chapters.map((c) => ({ id: c.id, partId: c.partId, order: c.order }));
}

export async function restoreChapterPlacements(placements: readonly ChapterPlacement[]): Promise<void> {
  await appDb.transaction('rw', appDb.chapters, async () => {
    for (const p of placements) await appDb.chapters.update(p.id, { partId: p.partId, order: p.order });
  });
}
