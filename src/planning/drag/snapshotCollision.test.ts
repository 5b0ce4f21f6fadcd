// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';

import type { CollisionArgs, Rect } from '../../data/operations/outlineCollision';
import { snapshotCollision } from './snapshotCollision';

/** A row whose edges follow `offset`, as the drag library's scroll-following rectangles do. */
function row(top: number, offset: { y: number }): Rect {
  return {
    get top() { return top - offset.y; },
    get bottom() { return top + 20 - offset.y; },
    left: 0,
    right: 100,
    width: 100,
    height: 20,
  };
}

const IDS = ['scene:a', 'scene:b', 'scene:c'];
const offset = { y: 0 };
// The same rectangles on every move, as between two measurements.
const rects = new Map(IDS.map((id, i) => [id, row(i * 20, offset)]));

function args(y: number): CollisionArgs {
  return {
    active: { id: 'scene:a' },
    collisionRect: { top: y, bottom: y + 20, left: 0, right: 100, width: 100, height: 20 },
    droppableRects: rects,
    droppableContainers: IDS.map((id) => ({ id })),
    pointerCoordinates: { x: 50, y },
  };
}

describe('snapshotCollision', () => {
  it('finds the row under the pointer, keeps the answer list while it holds, and follows scrolling', () => {
    const first = snapshotCollision(args(30));
    expect(first).toEqual([{ id: 'scene:b' }]);
    expect(snapshotCollision(args(35))).toBe(first);
    // The page scrolls back by 20; until its scroll event the copies stand, then row a is under the pointer.
    offset.y = -20;
    expect(snapshotCollision(args(30))).toBe(first);
    document.dispatchEvent(new Event('scroll'));
    expect(snapshotCollision(args(30))).toEqual([{ id: 'scene:a' }]);
  });
});
