// Undo of splitting a scene and of merging a scene into the one before it.
//
// Both put back exactly what the action changed: the scenes' texts, word
// counts and edit times as they were, every scene under its own id (so an
// undo entry below, holding that id, still finds it), the chapter's order,
// and a merged scene's kept copies. When the scenes have been written in
// since, the undo changes nothing and answers false: putting the old texts
// back would discard that writing.

import { mergeDocs } from '../content/parseDoc';
import { appDb } from '../records/db';
import type { Scene, Snapshot } from '../records/records';
import { deleteSnapshotsOf } from '../operations/snapshots';
import { writtenSince } from './undoAddition';
import { captureScenePlacements, restoreScenePlacements, type ScenePlacement } from './undoPlacements';
import { captureCopiesOf } from './undoRecords';

/** A scene and its chapter's order, as they stood before a split. */
export interface SplitStart {
  scene: Scene;
  placements: ScenePlacement[];
}

export interface SplitUndoState extends SplitStart {
  /** The first half the split left in the scene. */
  firstContent: string;
  /** The new scene as the split added it. */
  added: Scene;
}

export async function captureSplitStart(sceneId: string): Promise<SplitStart | undefined> {
  return appDb.transaction('r', appDb.scenes, async () => {
    const scene = await appDb.scenes.get(sceneId);
    return scene && { scene, placements: await captureScenePlacements([scene.chapterId]) };
  });
}

/** Reads what the split left; undefined when either scene is not stored. */
export async function captureSplit(start: SplitStart, addedId: string): Promise<SplitUndoState | undefined> {
  const [scene, added] = await Promise.all([appDb.scenes.get(start.scene.id), appDb.scenes.get(addedId)]);
  return scene && added && { ...start, firstContent: scene.content, added };
}

/**
 * Deletes the new scene and gives the scene its whole text back, unless
 * either has been written in since (false, nothing changed). The new
 * scene's copies go with it; the automatic copy the split took stays.
 */
export async function unsplitScene(state: SplitUndoState): Promise<boolean> {
  const undone = await appDb.transaction('rw', appDb.scenes, async () => {
    const [scene, added] = await Promise.all([appDb.scenes.get(state.scene.id), appDb.scenes.get(state.added.id)]);
    if (!scene || !added || scene.content !== state.firstContent || writtenSince(state.added, added)) return false;
    await appDb.scenes.delete(added.id);
    const { content, wordCount, updatedAt } = state.scene;
    await appDb.scenes.update(scene.id, { content, wordCount, updatedAt });
    await restoreScenePlacements(state.placements);
    return true;
  });
  if (undone) await deleteSnapshotsOf(state.added.id);
  return undone;
}

export interface MergeUndoState {
  /** The scene merged into, as it stood before the merge. */
  previous: Scene;
  /** The scene merged away, whole, with its kept copies. */
  merged: Scene;
  copies: Snapshot[];
  placements: ScenePlacement[];
}

/** Read before the merge; undefined when either scene is not stored. */
export async function captureMerge(previousId: string, mergedId: string): Promise<MergeUndoState | undefined> {
  return appDb.transaction('r', [appDb.scenes, appDb.snapshots], async () => {
    const [previous, merged] = await Promise.all([appDb.scenes.get(previousId), appDb.scenes.get(mergedId)]);
    if (!previous || !merged) return undefined;
    const [copies, placements] = await Promise.all([
      captureCopiesOf([mergedId]),
      captureScenePlacements([previous.chapterId, merged.chapterId]),
    ]);
    return { previous, merged, copies, placements };
  });
}

/**
 * Gives the scene merged into its own text back and brings the merged scene
 * back under its own id, in its place, with its copies. Nothing is changed
 * (false) when the scene merged into has been written in since.
 */
export async function unmergeScene(state: MergeUndoState): Promise<boolean> {
  const left = mergeDocs(state.previous.content, state.merged.content);
  return appDb.transaction('rw', [appDb.scenes, appDb.snapshots], async () => {
    const previous = await appDb.scenes.get(state.previous.id);
    if (previous?.content !== left || (await appDb.scenes.get(state.merged.id))) return false;
    const { content, wordCount, updatedAt } = state.previous;
    await appDb.scenes.update(previous.id, { content, wordCount, updatedAt });
    await appDb.scenes.put(state.merged);
    await restoreScenePlacements(state.placements);
    await appDb.snapshots.bulkPut(state.copies);
    return true;
  });
}
