// The drop-target rule over still copies of the targets' rectangles.
//
// The drag library hands over rectangles whose edges are getters that read
// the scroll position of every scrolling ancestor on each access, so that
// they follow scrolling. The target rule reads the edges of hundreds of
// targets on every pointer move; over 300 outline rows those reads took
// about half of every frame. A rectangle's edges change only when something
// scrolls (a re-measured target comes as a new rectangle), so each is copied
// once and the copy kept until the next scroll anywhere in the page.
//
// Every row listens to the drag's shared state, of which the list of targets
// found is part; a new list on each pointer move redrew all of them.

import { outlineCollision, type Collision, type CollisionArgs, type Rect } from '../../data/operations/outlineCollision';

type Id = string | number;

let scrolls = 0;
let last: Collision[] = [];
let listening = false;
const copies = new WeakMap<Rect, { scrolls: number; rect: Rect }>();

function still(rect: Rect): Rect {
  const kept = copies.get(rect);
  if (kept?.scrolls === scrolls) return kept.rect;
  const { top, left, width, height } = rect;
  const copy = { top, left, width, height, right: left + width, bottom: top + height };
  copies.set(rect, { scrolls, rect: copy });
  return copy;
}

export function snapshotCollision(args: CollisionArgs): Collision[] {
  if (!listening && typeof document !== 'undefined') {
    // Scroll events do not bubble; the capturing phase sees every one.
    document.addEventListener('scroll', () => { scrolls += 1; }, { capture: true, passive: true });
    listening = true;
  }
  const rects = new Map<Id, Rect>();
  for (const [id, rect] of args.droppableRects) rects.set(id, still(rect));
  const found = outlineCollision({ ...args, droppableRects: rects });
  // The same answer as the last move comes back as the same list, so the
  // drag library sees nothing new and leaves every row undrawn.
  if (found.length !== last.length || found.some((c, i) => c.id !== last[i]?.id)) last = found;
  return last;
}
