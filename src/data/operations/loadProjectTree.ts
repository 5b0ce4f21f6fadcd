// Reading the open project as a `Manuscript` tree.

import { appDb } from '../records/db';
import { sortByOrder, nextOrderAfter } from '../records/order';
import type { Chapter, Manuscript, ManuscriptChapter, ManuscriptPart, Part, Project, Scene } from '../records/records';

/**
 * The project's parts, chapters and scenes, each level sorted by `order`. A
 * chapter or scene whose parent is not among the project's records is left
 * out of the tree (it stays stored).
 */
export async function loadProjectTree(projectId: string): Promise<Manuscript | undefined> {
  const [project, parts, chapters, scenes] = await appDb.transaction(
    'r',
    [appDb.projects, appDb.parts, appDb.chapters, appDb.scenes],
    () =>
      Promise.all([
        appDb.projects.get(projectId),
        appDb.parts.where('projectId').equals(projectId).toArray(),
        appDb.chapters.where('projectId').equals(projectId).toArray(),
        appDb.scenes.where('projectId').equals(projectId).toArray(),
      ]),
  );
  return project && buildProjectTree(project, parts, chapters, scenes);
}

/** The tree of a project's records, read in whatever order. */
export function buildProjectTree(project: Project, parts: Part[], chapters: Chapter[], scenes: Scene[]): Manuscript {
  const scenesByChapter = new Map<string, Scene[]>();
  for (const scene of sortByOrder(scenes)) {
    const list = scenesByChapter.get(scene.chapterId);
    if (list) list.push(scene);
    else scenesByChapter.set(scene.chapterId, [scene]);
  }
  const chaptersByPart = new Map<string, ManuscriptChapter[]>();
  for (const chapter of sortByOrder(chapters)) {
    const node: ManuscriptChapter = { ...chapter, scenes: scenesByChapter.get(chapter.id) ?? [] };
    const list = chaptersByPart.get(chapter.partId);
    if (list) list.push(node);
    else chaptersByPart.set(chapter.partId, [node]);
  }
  const tree: ManuscriptPart[] = sortByOrder(parts).map((part) => ({
    ...part,
    chapters: chaptersByPart.get(part.id) ?? [],
  }));
  return { project, parts: tree };
}

/** The `order` for a new chapter of a part or a new scene of a chapter. */
export async function nextOrder(kind: 'chapters' | 'scenes', parentId: string): Promise<number> {
  const siblings =
    kind === 'chapters'
      ? await appDb.chapters.where('partId').equals(parentId).toArray()
      : await appDb.scenes.where('chapterId').equals(parentId).toArray();
  return nextOrderAfter(siblings);
}
