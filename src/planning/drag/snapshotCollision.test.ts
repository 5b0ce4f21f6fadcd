// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';

import type { Rect } from '../../data/operations/outlineCollision';
import { snapshotCollision, type SnapshotCollisionArgs } from './snapshotCollision';

const IDS = ['scene:a', 'scene:b', 'scene:c'];
const ROW = 20;

// Rows in a scrolling list. Their rectangles follow the list's scroll
// position on every edge read, as the drag library's do, and count the reads.
function setUp() {
  let scrolled = 0;
  const list = document.createElement('div');
  list.style.overflowY = 'auto';
  Object.defineProperty(list, 'scrollTop', { get: () => scrolled, configurable: true });
  document.body.replaceChildren(list);
  const reads = { count: 0 };
  const rowRect = (top: number): Rect => ({
    get top() { reads.count += 1; return top - scrolled; },
    get bottom() { return top + ROW - scrolled; },
    get left() { reads.count += 1; return 0; },
    right: 100,
    width: 100,
    height: ROW,
  });
  const containers = IDS.map((id) => {
    const node = document.createElement('div');
    list.append(node);
    return { id, node: { current: node } };
  });
  const rects = new Map(IDS.map((id, i) => [id, rowRect(i * ROW)]));
  const args = (y: number): SnapshotCollisionArgs => ({
    active: { id: 'scene:a' },
    collisionRect: { top: y, bottom: y + ROW, left: 0, right: 100, width: 100, height: ROW },
    droppableRects: rects,
    droppableContainers: containers,
    pointerCoordinates: { x: 50, y },
  });
  return { args, rects, rowRect, reads, scrollTo: (y: number) => { scrolled = y; } };
}

describe('snapshotCollision', () => {
  let list: ReturnType<typeof setUp>;
  beforeEach(() => { list = setUp(); });

  it('finds the row under the pointer and keeps the same answer list while it holds', () => {
    const first = snapshotCollision(list.args(30));
    expect(first).toEqual([{ id: 'scene:b' }]);
    expect(snapshotCollision(list.args(35))).toBe(first);
    expect(snapshotCollision(list.args(45))).toEqual([{ id: 'scene:c' }]);
  });

  it('follows the list scrolling without reading the rows again', () => {
    expect(snapshotCollision(list.args(25))).toEqual([{ id: 'scene:b' }]);
    const readsAfterFirstMove = list.reads.count;
    list.scrollTo(20);
    expect(snapshotCollision(list.args(25))).toEqual([{ id: 'scene:c' }]);
    list.scrollTo(10);
    expect(snapshotCollision(list.args(25))).toEqual([{ id: 'scene:b' }]);
    expect(list.reads.count).toBe(readsAfterFirstMove);
  });

  it('takes a re-measured row as it is now', () => {
    expect(snapshotCollision(list.args(30))).toEqual([{ id: 'scene:b' }]);
    // Row a has grown over where row b was; its new rectangle replaces the old one.
    list.rects.set('scene:a', { ...list.rowRect(0), bottom: 40, height: 40 });
    list.rects.set('scene:b', list.rowRect(40));
    expect(snapshotCollision(list.args(30))).toEqual([{ id: 'scene:a' }]);
  });

  it('moves only the rows of the list that scrolled', () => {
    // A second list beside the first, at x 200 to 300, that never scrolls.
    const other = document.createElement('div');
    other.style.overflowY = 'auto';
    document.body.append(other);
    const beside = ['scene:d', 'scene:e'].map((id, i) => {
      const node = document.createElement('div');
      other.append(node);
      const top = (i + 1) * ROW;
      return { id, node: { current: node }, rect: { top, bottom: top + ROW, left: 200, right: 300, width: 100, height: ROW } };
    });
    const rects = new Map([...list.rects, ...beside.map((b): [string, Rect] => [b.id, b.rect])]);
    const at = (x: number, y: number) => {
      const base = list.args(y);
      return snapshotCollision({
        ...base,
        collisionRect: { ...base.collisionRect, left: x, right: x + 100 },
        droppableRects: rects,
        droppableContainers: [...base.droppableContainers, ...beside],
        pointerCoordinates: { x, y },
      });
    };
    expect(at(250, 25)).toEqual([{ id: 'scene:d' }]);
    expect(at(50, 25)).toEqual([{ id: 'scene:b' }]);
    list.scrollTo(20);
    expect(at(50, 25)).toEqual([{ id: 'scene:c' }]);
    expect(at(250, 25)).toEqual([{ id: 'scene:d' }]);
  });
});
