import { describe, expect, it } from 'vitest';

import type { Chapter, Scene } from '../../data/records/records';
import { sameChapterRow, sameSceneRow, sameSceneRows } from './rowEquality';

const scene: Scene = {
  id: 'S1',
  projectId: 'P',
  chapterId: 'C1',
  title: 'Harbour',
  synopsis: '',
  content: '{}',
  status: 'drafting',
  pov: '',
  wordCount: 10,
  order: 0,
  updatedAt: 1,
};
const chapter: Chapter = { id: 'C1', projectId: 'P', partId: 'P1', title: 'One', order: 0, targetWords: 0, numbered: true };

describe('rows of the tree after a reload', () => {
  it.each<[string, Partial<Scene>, boolean]>([
    ['the text and the time of the edit', { content: '{"type":"doc"}', updatedAt: 2, synopsis: 'x' }, true],
    ['the title', { title: 'Harbor' }, false],
    ['the status', { status: 'done' }, false],
    ['the word count a shut chapter sums', { wordCount: 11 }, false],
  ])('a scene reloaded with a new %s is the same row: %s', (_what, patch, same) => {
    expect(sameSceneRow(scene, { ...scene, ...patch })).toBe(same);
    expect(sameSceneRows([scene], [{ ...scene, ...patch }])).toBe(same);
  });

  it('tells a chapter by its title, and its scenes by their number and order', () => {
    expect(sameChapterRow(chapter, { ...chapter, order: 3, print: {} })).toBe(true);
    expect(sameChapterRow(chapter, { ...chapter, title: 'Two' })).toBe(false);
    const other = { ...scene, id: 'S2' };
    expect(sameSceneRows([scene, other], [{ ...scene }, { ...other }])).toBe(true);
    expect(sameSceneRows([scene, other], [other, scene])).toBe(false);
    expect(sameSceneRows([scene], [scene, other])).toBe(false);
  });
});
