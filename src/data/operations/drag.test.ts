import { describe, expect, it } from 'vitest';

import {
  chapterDragId,
  chapterDropId,
  chapterMoveFromDrag,
  dragOverlayLabel,
  parseDragId,
  partDropId,
  sceneDragId,
  sceneMoveFromDrag,
} from './drag';
import { manuscriptOf } from './outlineFixture';

const book = manuscriptOf([
  ['One', [['A', ['A1', 'A2', 'A3', 'A4']], ['B', ['B1', 'B2']], ['Empty', []]]],
  ['Two', [['C', ['C1']]]],
  ['Three', []],
]);

describe('drag ids', () => {
  it.each([
    [sceneDragId('x'), 'scene', 'x'],
    [chapterDragId('x'), 'chapter', 'x'],
    [chapterDropId('x'), 'chapter-drop', 'x'],
    [partDropId('x:y'), 'part-drop', 'x:y'],
    ['bare', '', 'bare'],
  ])('%j reads as %s %s', (text, kind, id) => {
    expect(parseDragId(text)).toEqual({ kind, id });
  });
});

describe('sceneMoveFromDrag', () => {
  const move = (active: string, over: string | undefined) =>
    sceneMoveFromDrag(book, { activeId: sceneDragId(active), overId: over });

  it.each<[string, string, string | undefined, { toChapterId: string; toIndex: number } | undefined]>([
    ['the second onto the fourth lands at the end', 'a2', sceneDragId('a4'), { toChapterId: 'a', toIndex: 3 }],
    ['the fourth onto the second lands before it', 'a4', sceneDragId('a2'), { toChapterId: 'a', toIndex: 1 }],
    ['onto a scene of another chapter lands before it', 'a1', sceneDragId('b2'), { toChapterId: 'b', toIndex: 1 }],
    ['onto another chapter’s drop zone appends', 'a1', chapterDropId('b'), { toChapterId: 'b', toIndex: 2 }],
    ['onto its own chapter’s drop zone goes last', 'a1', chapterDropId('a'), { toChapterId: 'a', toIndex: 3 }],
    ['into an empty chapter', 'c1', chapterDropId('empty'), { toChapterId: 'empty', toIndex: 0 }],
    ['onto itself', 'a1', sceneDragId('a1'), undefined],
    ['onto nothing', 'a1', undefined, undefined],
    ['onto a chapter row', 'a1', chapterDragId('b'), undefined],
    ['onto an unknown drop zone', 'a1', chapterDropId('zzz'), undefined],
    ['of an unknown scene', 'zzz', sceneDragId('a1'), undefined],
  ])('moves %s', (_, active, over, expected) => {
    expect(move(active, over)).toEqual(expected && { sceneId: active, ...expected });
  });

  it('ignores a chapter being dragged', () => {
    expect(sceneMoveFromDrag(book, { activeId: chapterDragId('a'), overId: sceneDragId('b1') })).toBeUndefined();
  });
});

describe('chapterMoveFromDrag', () => {
  const move = (active: string, over: string | undefined) =>
    chapterMoveFromDrag(book, { activeId: chapterDragId(active), overId: over });

  it.each<[string, string, string | undefined, { toPartId: string; toIndex: number } | undefined]>([
    ['down within its part', 'a', chapterDragId('empty'), { toPartId: 'part-0', toIndex: 2 }],
    ['up within its part', 'empty', chapterDragId('a'), { toPartId: 'part-0', toIndex: 0 }],
    ['onto a chapter of another part', 'b', chapterDragId('c'), { toPartId: 'part-1', toIndex: 0 }],
    ['onto an empty part’s drop zone', 'b', partDropId('part-2'), { toPartId: 'part-2', toIndex: 0 }],
    ['onto a scene', 'a', sceneDragId('c1'), undefined],
  ])('moves %s', (_, active, over, expected) => {
    expect(move(active, over)).toEqual(expected && { chapterId: active, ...expected });
  });
});

describe('dragOverlayLabel', () => {
  it.each<[string, string | undefined]>([
    [sceneDragId('a2'), 'A2'],
    [chapterDragId('a'), 'A · 4 scenes'],
    [chapterDragId('c'), 'C · 1 scene'],
    [chapterDragId('empty'), 'Empty · 0 scenes'],
    [partDropId('part-0'), undefined],
    [sceneDragId('gone'), undefined],
  ])('%s is labelled %j', (id, label) => {
    expect(dragOverlayLabel(book, id)).toBe(label);
  });
});
