import type { CollisionDetection } from '@dnd-kit/core';
import { describe, expect, it } from 'vitest';

import { chapterDragId, chapterDropId, partDropId, sceneDragId } from './drag';
import { outlineCollision, type CollisionArgs, type Rect } from './outlineCollision';


function rect(left: number, top: number, width: number, height: number): Rect {
  return { left, top, width, height, right: left + width, bottom: top + height };
}

// A chapter drop zone wraps its two scene rows; a second chapter sits below.
const targets: [string, Rect][] = [
  [chapterDropId('a'), rect(0, 0, 200, 100)],
  [sceneDragId('a1'), rect(0, 10, 200, 30)],
  [sceneDragId('a2'), rect(0, 50, 200, 30)],
  [chapterDragId('b'), rect(0, 120, 200, 30)],
  [partDropId('p'), rect(0, 110, 200, 60)],
];

function args(active: string, pointer: { x: number; y: number } | null, dragged: Rect): CollisionArgs {
  return {
    active: { id: active },
    collisionRect: dragged,
    droppableRects: new Map(targets),
    droppableContainers: targets.map(([id]) => ({ id })),
    pointerCoordinates: pointer,
  };
}

describe('outlineCollision', () => {
  it('fits the drag-and-drop component as its collision detector', () => {
    const detector: CollisionDetection = outlineCollision; // checked when type-checking
    expect(detector).toBe(outlineCollision);
  });

  it.each<[string, string, { x: number; y: number } | null, Rect, string[]]>([
    ['a scene row under the pointer wins over the zone around it', sceneDragId('x'), { x: 50, y: 60 }, rect(0, 300, 10, 10), [sceneDragId('a2')]],
    ['the zone when the pointer is in a gap between rows', sceneDragId('x'), { x: 50, y: 45 }, rect(0, 300, 10, 10), [chapterDropId('a')]],
    ['a chapter never lands on scenes or chapter zones', chapterDragId('x'), { x: 50, y: 60 }, rect(0, 115, 200, 30), [chapterDragId('b')]],
    ['without a pointer, the most overlapped target', sceneDragId('x'), null, rect(0, 35, 200, 30), [sceneDragId('a2'), sceneDragId('a1')]],
    ['with nothing touching, the nearest by centre', chapterDragId('x'), null, rect(0, 400, 200, 30), [partDropId('p')]],
  ])('picks %s', (_, active, pointer, dragged, expected) => {
    expect(outlineCollision(args(active, pointer, dragged)).map((c) => c.id)).toEqual(expected);
  });
});
