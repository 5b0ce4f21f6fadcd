// What a row of the tree shows of its records. Every change reloads the whole
// project as new objects; rows whose shown fields are unchanged are not drawn
// again, so typing in a scene does not redraw 300 rows at each autosave.

import type { Chapter, Scene } from '../../data/records/records';

export const sameSceneRow = (a: Scene, b: Scene): boolean =>
  a === b || (a.id === b.id && a.title === b.title && a.status === b.status && a.wordCount === b.wordCount);

export const sameChapterRow = (a: Chapter, b: Chapter): boolean => a === b || (a.id === b.id && a.title === b.title);

export function sameSceneRows(a: readonly Scene[], b: readonly Scene[]): boolean {
  return a === b || (a.length === b.length && a.every((scene, i) => { const other = b[i]; return other !== undefined && sameSceneRow(scene, other); }));
}
