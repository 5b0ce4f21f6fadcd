import { describe, expect, it } from 'vitest';

import { chapterDropId, chapterDragId, partDropId, sceneDragId } from '../../data/operations/drag';
import { manuscriptOf } from '../../data/operations/outlineFixture';
import type { Manuscript, SceneFieldDef } from '../../data/records/records';
import { POV_FIELD_ID } from '../../data/operations/sceneFields';
import { bookRows, chapterScenes, nextSort, outlineColumns, outlineMove, passingScenes, type OutlineSort } from './outlineRows';

const DAY: SceneFieldDef = { id: 'day', label: 'Day', type: 'text' };

/** Two chapters; each scene's story day and point of view as given (empty = none). */
function book(values: Record<string, [string, string]>): Manuscript {
  const manuscript = manuscriptOf([['Part one', [['One', ['A', 'B', 'C']], ['Two', ['D', 'E']]]]]);
  for (const scene of manuscript.parts.flatMap((p) => p.chapters.flatMap((c) => c.scenes))) {
    const [day, pov] = values[scene.id] ?? ['', ''];
    scene.pov = pov;
    if (day !== '') scene.fields = { day };
  }
  return manuscript;
}

const ids = (scenes: readonly { id: string }[]) => scenes.map((s) => s.id);
const chapters = (m: Manuscript) => m.parts.flatMap((p) => p.chapters);

describe('nextSort', () => {
  it.each<[string, OutlineSort | undefined, OutlineSort | undefined]>([
    ['none → ascending', undefined, { fieldId: 'day', ascending: true }],
    ['ascending → descending', { fieldId: 'day', ascending: true }, { fieldId: 'day', ascending: false }],
    ['descending → none', { fieldId: 'day', ascending: false }, undefined],
    ['another column → ascending here', { fieldId: POV_FIELD_ID, ascending: false }, { fieldId: 'day', ascending: true }],
  ])('%s', (_name, from, to) => {
    expect(nextSort(from, 'day')).toEqual(to);
  });
});

describe('sorting', () => {
  const manuscript = book({ a: ['Day 10', ''], b: ['', ''], c: ['day 2', ''], d: ['Day 1', ''], e: ['', ''] });
  const columns = outlineColumns([DAY]);

  it.each([
    [true, ['c', 'a', 'b'], ['d', 'c', 'a', 'b', 'e']],
    [false, ['a', 'c', 'b'], ['a', 'c', 'd', 'b', 'e']],
  ])('ascending %s: numbers by value, case ignored, empty last in book order', (ascending, inChapter, acrossBook) => {
    const sort = { fieldId: 'day', ascending };
    expect(ids(chapterScenes(chapters(manuscript)[0] ?? never(), columns, undefined, sort))).toEqual(inChapter);
    expect(bookRows(manuscript, columns, undefined, sort).map((r) => r.scene.id)).toEqual(acrossBook);
  });

  it('carries each scene’s chapter title in the book-wide list', () => {
    const rows = bookRows(manuscript, columns, undefined, { fieldId: 'day', ascending: true });
    expect(rows.map((r) => r.chapterTitle)).toEqual(['Two', 'One', 'One', 'One', 'Two']);
  });

  it('keeps the manual order when the sorted field no longer exists', () => {
    const gone = { fieldId: 'removed', ascending: false };
    expect(ids(chapterScenes(chapters(manuscript)[0] ?? never(), columns, undefined, gone))).toEqual(['a', 'b', 'c']);
    expect(bookRows(manuscript, columns, undefined, gone).map((r) => r.scene.id)).toEqual(['a', 'b', 'c', 'd', 'e']);
  });
});

describe('passingScenes', () => {
  const manuscript = book({ a: ['', 'Mara'], b: ['', 'mara '], c: ['', 'Tom'], d: ['Day 1', ''], e: ['day 1', ''] });
  const all = chapters(manuscript).flatMap((c) => c.scenes);
  const columns = outlineColumns([DAY]);

  it.each([
    ['point of view ignores case and spaces', { fieldId: POV_FIELD_ID, value: 'MARA' }, ['a', 'b']],
    ['other fields match exactly', { fieldId: 'day', value: 'Day 1' }, ['d']],
    ['a value nobody has', { fieldId: 'day', value: 'Day 9' }, []],
    ['a vanished field lets every scene pass', { fieldId: 'removed', value: 'x' }, ['a', 'b', 'c', 'd', 'e']],
  ])('%s', (_name, filter, expected) => {
    expect(ids(passingScenes(all, columns, filter))).toEqual(expected);
  });
});

describe('outlineMove', () => {
  // With a filter on Tom, only c and e are shown; the indexes still count a, b and d.
  const manuscript = book({ c: ['', 'Tom'], e: ['', 'Tom'] });

  it.each([
    ['down onto a shown scene, hidden ones counted', sceneDragId('a'), sceneDragId('c'), { kind: 'scene', move: { sceneId: 'a', toChapterId: 'one', toIndex: 2 } }],
    ['into another chapter before the target', sceneDragId('c'), sceneDragId('e'), { kind: 'scene', move: { sceneId: 'c', toChapterId: 'two', toIndex: 1 } }],
    ['onto a chapter zone appends after hidden scenes', sceneDragId('c'), chapterDropId('two'), { kind: 'scene', move: { sceneId: 'c', toChapterId: 'two', toIndex: 2 } }],
    ['a chapter onto its part zone', chapterDragId('one'), partDropId('part-0'), { kind: 'chapter', move: { chapterId: 'one', toPartId: 'part-0', toIndex: 1 } }],
    ['onto itself', sceneDragId('c'), sceneDragId('c'), undefined],
    ['onto nothing', sceneDragId('c'), undefined, undefined],
    ['a scene onto a chapter row', sceneDragId('c'), chapterDragId('two'), undefined],
  ])('%s', (_name, active, over, expected) => {
    expect(outlineMove(manuscript, active, over, true)).toEqual(expected);
  });

  it('moves no chapter where chapters cannot be dragged', () => {
    expect(outlineMove(manuscript, chapterDragId('one'), chapterDragId('two'), false)).toBeUndefined();
  });
});

function never(): never {
  throw new Error('missing fixture row');
}
