// The drop-target rule over still copies of the targets' rectangles.
//
// The drag library hands over rectangles whose edges are getters that read
// the scroll position of every scrolling ancestor on each access, so that
// they follow scrolling. The target rule reads the edges of hundreds of
// targets on every pointer move, and while the list scrolls itself under a
// held row that is every frame; over 300 outline rows those reads took a
// third of each frame. So each rectangle is copied once, with the scroll
// positions of its scrolling ancestors (the same ones the library follows),
// and later moved by how far those have scrolled since: a few scroll
// positions read per pointer move instead of two per target. A re-measured
// target comes as a new rectangle and is copied afresh.
//
// Every row listens to the drag's shared state, of which the list of targets
// found is part; a new list on each pointer move redrew all of them.

import { getScrollableAncestors } from '@dnd-kit/core';

import { outlineCollision, type Collision, type CollisionArgs, type Rect } from '../../data/operations/outlineCollision';

export interface SnapshotCollisionArgs extends CollisionArgs {
  droppableContainers: readonly { id: string | number; node: { current: HTMLElement | null } }[];
}

interface Kept {
  rect: Rect;
  ancestors: readonly Element[];
  /** The ancestors' summed scroll positions when the copy was taken. */
  x: number;
  y: number;
}

let last: Collision[] = [];
const kept = new WeakMap<Rect, Kept>();

/** The summed scroll positions of each list of ancestors, read once per pointer move. */
class ScrollReader {
  private readonly sums = new Map<readonly Element[], { x: number; y: number }>();

  sum(ancestors: readonly Element[]): { x: number; y: number } {
    let at = this.sums.get(ancestors);
    if (!at) {
      at = { x: 0, y: 0 };
      for (const element of ancestors) {
        at.x += element.scrollLeft;
        at.y += element.scrollTop;
      }
      this.sums.set(ancestors, at);
    }
    return at;
  }
}

// The targets of a list share their scrolling ancestors; one shared copy of
// each such list lets their scroll positions be summed once per move.
let known: (readonly Element[])[] = [];

function shared(ancestors: readonly Element[]): readonly Element[] {
  const found = known.find((k) => k.length === ancestors.length && k.every((e, i) => e === ancestors[i]));
  if (found) return found;
  known = [...known.filter((k) => k.every((e) => e.isConnected)), ancestors];
  return ancestors;
}

function keep(rect: Rect, node: HTMLElement | null, scroll: ScrollReader): Kept {
  const ancestors = shared(node ? getScrollableAncestors(node) : []);
  const { x, y } = scroll.sum(ancestors);
  const { top, left, width, height } = rect;
  return { rect: { top, left, width, height, right: left + width, bottom: top + height }, ancestors, x, y };
}

function still(found: Kept, scroll: ScrollReader): Rect {
  const { x, y } = scroll.sum(found.ancestors);
  const dx = found.x - x;
  const dy = found.y - y;
  if (dx === 0 && dy === 0) return found.rect;
  const { top, left, right, bottom, width, height } = found.rect;
  return { top: top + dy, bottom: bottom + dy, left: left + dx, right: right + dx, width, height };
}

export function snapshotCollision(args: SnapshotCollisionArgs): Collision[] {
  const scroll = new ScrollReader();
  const rects = new Map<string | number, Rect>();
  for (const { id, node } of args.droppableContainers) {
    const rect = args.droppableRects.get(id);
    if (!rect) continue;
    let found = kept.get(rect);
    if (!found) {
      found = keep(rect, node.current, scroll);
      kept.set(rect, found);
    }
    rects.set(id, still(found, scroll));
  }
  const found = outlineCollision({ ...args, droppableRects: rects });
  // The same answer as the last move comes back as the same list, so the
  // drag library sees nothing new and leaves every row undrawn.
  if (found.length !== last.length || found.some((c, i) => c.id !== last[i]?.id)) last = found;
  return last;
}
