// Splitting a scene in two and merging a scene into the one before it.

import { countWords } from '../content/countWords';
import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { mergeDocs, parseDoc } from '../content/parseDoc';
import { docPlainText } from '../content/plainText';
import { sortByOrder } from '../records/order';
import type { Scene } from '../records/records';
import { deleteSnapshotsOf } from './snapshots';

export interface SplitFirstHalf {
  content: string;
  wordCount: number;
}

export interface SplitSecondHalf {
  title: string;
  content: string;
  wordCount: number;
}

async function renumber(scenes: readonly Scene[]): Promise<void> {
  for (const [order, scene] of scenes.entries()) {
    if (scene.order !== order) await appDb.scenes.update(scene.id, { order });
  }
}

/**
 * Gives the scene the first half and adds the second as a new scene right
 * after it, with the scene's status and point of view and an empty synopsis
 * (custom fields stay with the first half). Answers the new scene's id, or
 * undefined when the scene is not stored, or when `onlyIfContent` is given
 * and the scene no longer holds that content (checked in the same
 * transaction, so nothing can be written in between).
 */
export async function splitSceneRecord(
  sceneId: string,
  firstPatch: SplitFirstHalf,
  second: SplitSecondHalf,
  onlyIfContent?: string,
): Promise<string | undefined> {
  const id = newId();
  const now = Date.now();
  return appDb.transaction('rw', appDb.scenes, async () => {
    const scene = await appDb.scenes.get(sceneId);
    if (!scene) return undefined;
    if (onlyIfContent !== undefined && scene.content !== onlyIfContent) return undefined;
    await appDb.scenes.update(sceneId, {
      content: firstPatch.content,
      wordCount: firstPatch.wordCount,
      updatedAt: now,
    });
    const siblings = sortByOrder(await appDb.scenes.where('chapterId').equals(scene.chapterId).toArray());
    const at = siblings.findIndex((s) => s.id === sceneId) + 1;
    const added: Scene = {
      id,
      projectId: scene.projectId,
      chapterId: scene.chapterId,
      title: second.title,
      synopsis: '',
      content: second.content,
      status: scene.status,
      pov: scene.pov,
      wordCount: second.wordCount,
      order: at,
      updatedAt: now,
    };
    await appDb.scenes.add(added);
    await renumber([...siblings.slice(0, at), added, ...siblings.slice(at)]);
    return id;
  });
}

/**
 * Appends the scene's text to the scene before it in its chapter and deletes
 * it, then its copies. Answers the id of the scene merged into, or undefined
 * when the scene is not stored or is the first of its chapter.
 */
export async function mergeSceneIntoPrevious(sceneId: string): Promise<string | undefined> {
  const now = Date.now();
  const intoId = await appDb.transaction('rw', appDb.scenes, async () => {
    const scene = await appDb.scenes.get(sceneId);
    if (!scene) return undefined;
    const siblings = sortByOrder(await appDb.scenes.where('chapterId').equals(scene.chapterId).toArray());
    const index = siblings.findIndex((s) => s.id === sceneId);
    const previous = index > 0 ? siblings[index - 1] : undefined;
    if (!previous) return undefined;
    const content = mergeDocs(previous.content, scene.content);
    await appDb.scenes.update(previous.id, {
      content,
      wordCount: countWords(docPlainText(parseDoc(content))),
      updatedAt: now,
    });
    await appDb.scenes.delete(sceneId);
    await renumber(siblings.filter((s) => s.id !== sceneId));
    return previous.id;
  });
  if (intoId !== undefined) await deleteSnapshotsOf(sceneId);
  return intoId;
}
