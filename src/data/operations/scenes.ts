// Scenes: insert, update, delete and move between chapters.

import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { nextOrderAfter } from '../records/order';
import type { Patch, Scene, SceneStatus } from '../records/records';
import { relocateChild } from './relocateChild';
import { deleteSnapshotsOf } from './snapshots';
import { updateRecord } from './updateRecord';

/** A scene with nothing written in it yet: how every new scene starts. */
export function blankScene(at: Pick<Scene, 'id' | 'projectId' | 'chapterId' | 'title' | 'order' | 'updatedAt'>): Scene {
  // Members in the order the project file writes them.
  return {
    id: at.id,
    projectId: at.projectId,
    chapterId: at.chapterId,
    title: at.title,
    synopsis: '',
    content: '',
    status: 'todo',
    pov: '',
    wordCount: 0,
    order: at.order,
    updatedAt: at.updatedAt,
  };
}

export async function insertScene(projectId: string, chapterId: string, title = 'New scene'): Promise<string> {
  const id = newId();
  await appDb.transaction('rw', appDb.scenes, async () => {
    const siblings = await appDb.scenes.where('chapterId').equals(chapterId).toArray();
    await appDb.scenes.add(
      blankScene({ id, projectId, chapterId, title, order: nextOrderAfter(siblings), updatedAt: Date.now() }),
    );
  });
  return id;
}

export async function updateScene(id: string, patch: Patch<Scene>): Promise<void> {
  await updateRecord(appDb.scenes, id, patch, true);
}

export async function setSceneStatus(id: string, status: SceneStatus): Promise<void> {
  await updateScene(id, { status });
}

export async function getScene(id: string): Promise<Scene | undefined> {
  return appDb.scenes.get(id);
}

/** Writes a whole scene back under its id, as it was captured. */
export async function putScene(scene: Scene): Promise<void> {
  await appDb.scenes.put(scene);
}

/** Deletes the scene, then its copies. */
export async function deleteScene(id: string): Promise<void> {
  await appDb.scenes.delete(id);
  await deleteSnapshotsOf(id);
}

/**
 * Moves a scene to a chapter at an index counted among that chapter's other
 * scenes (clamped; past the end appends).
 */
export async function relocateScene(sceneId: string, toChapterId: string, toIndex: number): Promise<void> {
  await appDb.transaction('rw', appDb.scenes, () =>
    relocateChild(appDb.scenes, 'chapterId', sceneId, toChapterId, toIndex),
  );
}
