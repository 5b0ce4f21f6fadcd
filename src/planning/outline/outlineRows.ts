// What the Corkboard and the Outline show: the columns, which scenes pass the
// filter, the sort a header click leads to, the scenes in the order a sort
// gives, and the move a finished drag means.

import { chapterMoveFromDrag, sceneMoveFromDrag, type ChapterMove, type SceneMove } from '../../data/operations/drag';
import type { Manuscript, ManuscriptChapter, Scene, SceneFieldDef } from '../../data/records/records';
import { POV_FIELD, matchesFieldFilters, sortScenesByField, type FieldFilter } from '../../data/operations/sceneFields';

export interface OutlineSort {
  fieldId: string;
  ascending: boolean;
}

export type OutlineScope = 'chapter' | 'book';

export interface BookRow {
  scene: Scene;
  chapterTitle: string;
}

const NO_FIELDS: readonly SceneFieldDef[] = [];

/** The project's own fields in their order, then the point of view. */
export function outlineColumns(fields: readonly SceneFieldDef[] | undefined): SceneFieldDef[] {
  return [...(fields ?? NO_FIELDS), POV_FIELD];
}

export function passingScenes(scenes: readonly Scene[], columns: readonly SceneFieldDef[], filter: FieldFilter | undefined): Scene[] {
  const filters = filter ? [filter] : [];
  return scenes.filter((scene) => matchesFieldFilters(scene, columns, filters));
}

/** Ascending on a new column, then descending, then no sort. */
export function nextSort(sort: OutlineSort | undefined, fieldId: string): OutlineSort | undefined {
  if (sort?.fieldId !== fieldId) return { fieldId, ascending: true };
  return sort.ascending ? { fieldId, ascending: false } : undefined;
}

/** The sort's column while it still exists; a sort on a removed field sorts nothing. */
export function sortColumn(sort: OutlineSort | undefined, columns: readonly SceneFieldDef[]): SceneFieldDef | undefined {
  return sort && columns.find((c) => c.id === sort.fieldId);
}

/** A chapter's passing scenes, sorted among themselves when a sort applies. */
export function chapterScenes(
  chapter: ManuscriptChapter,
  columns: readonly SceneFieldDef[],
  filter: FieldFilter | undefined,
  sort: OutlineSort | undefined,
): Scene[] {
  const passing = passingScenes(chapter.scenes, columns, filter);
  const column = sortColumn(sort, columns);
  return column && sort ? sortScenesByField(passing, column, sort.ascending) : passing;
}

/** Every passing scene of the book with its chapter's title, sorted across the book. */
export function bookRows(
  manuscript: Manuscript,
  columns: readonly SceneFieldDef[],
  filter: FieldFilter | undefined,
  sort: OutlineSort,
): BookRow[] {
  const column = sortColumn(sort, columns);
  const chapterTitles = new Map<string, string>();
  const scenes: Scene[] = [];
  for (const chapter of manuscript.parts.flatMap((p) => p.chapters)) {
    for (const scene of passingScenes(chapter.scenes, columns, filter)) {
      chapterTitles.set(scene.id, chapter.title);
      scenes.push(scene);
    }
  }
  const sorted = column ? sortScenesByField(scenes, column, sort.ascending) : scenes;
  return sorted.map((scene) => ({ scene, chapterTitle: chapterTitles.get(scene.id) ?? '' }));
}

export type OutlineMove = { kind: 'chapter'; move: ChapterMove } | { kind: 'scene'; move: SceneMove };

/**
 * The move a drop means, counted over the whole manuscript, so scenes hidden
 * by a filter keep their places. Chapters move only where they can be
 * dragged.
 */
export function outlineMove(
  manuscript: Manuscript,
  activeId: string,
  overId: string | undefined,
  chaptersMove: boolean,
): OutlineMove | undefined {
  const drag = { activeId, overId };
  const chapter = chaptersMove ? chapterMoveFromDrag(manuscript, drag) : undefined;
  if (chapter) return { kind: 'chapter', move: chapter };
  const scene = sceneMoveFromDrag(manuscript, drag);
  return scene && { kind: 'scene', move: scene };
}

export function wordsOf(scenes: readonly Pick<Scene, 'wordCount'>[]): number {
  return scenes.reduce((sum, scene) => sum + scene.wordCount, 0);
}
