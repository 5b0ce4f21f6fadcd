// Choosing the drop target under the pointer while a scene or chapter is
// dragged. The argument and result have the shapes the drag-and-drop sorting
// component passes to and expects from a collision detector, so this can be
// given to it directly, without this module depending on it.
//
// A scene may land on scenes and chapter drop zones, a chapter on chapters
// and part drop zones. Targets under the pointer win; failing that, those
// overlapping the dragged item; failing that, the nearest by centre. Among
// the winners, items are preferred to drop zones, so that a zone around a
// list never hides the rows inside it.

import { parseDragId } from './drag';

type Id = string | number;

export interface Rect {
  top: number;
  left: number;
  right: number;
  bottom: number;
  width: number;
  height: number;
}

export interface CollisionArgs {
  active: { id: Id };
  collisionRect: Rect;
  droppableRects: ReadonlyMap<Id, Rect>;
  droppableContainers: readonly { id: Id }[];
  pointerCoordinates: { x: number; y: number } | null;
}

export interface Collision {
  id: Id;
}

const ALLOWED: Readonly<Record<string, readonly string[]>> = {
  scene: ['scene', 'chapter-drop'],
  chapter: ['chapter', 'part-drop'],
};

interface Candidate {
  id: Id;
  rect: Rect;
}

function centre(rect: Rect): { x: number; y: number } {
  return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
}

function distance(a: { x: number; y: number }, b: { x: number; y: number }): number {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

function overlap(a: Rect, b: Rect): number {
  const width = Math.min(a.right, b.right) - Math.max(a.left, b.left);
  const height = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
  if (width <= 0 || height <= 0) return 0;
  const shared = width * height;
  return shared / (a.width * a.height + b.width * b.height - shared);
}

function within(candidates: Candidate[], pointer: { x: number; y: number } | null): Candidate[] {
  if (!pointer) return [];
  const inside = candidates.filter(
    ({ rect }) => pointer.x >= rect.left && pointer.x <= rect.right && pointer.y >= rect.top && pointer.y <= rect.bottom,
  );
  return inside.sort((a, b) => distance(centre(a.rect), pointer) - distance(centre(b.rect), pointer));
}

function intersecting(candidates: Candidate[], dragged: Rect): Candidate[] {
  return candidates
    .map((c) => ({ c, ratio: overlap(c.rect, dragged) }))
    .filter(({ ratio }) => ratio > 0)
    .sort((a, b) => b.ratio - a.ratio)
    .map(({ c }) => c);
}

function closest(candidates: Candidate[], dragged: Rect): Candidate[] {
  const from = centre(dragged);
  let best: Candidate | undefined;
  for (const c of candidates) {
    if (!best || distance(centre(c.rect), from) < distance(centre(best.rect), from)) best = c;
  }
  return best ? [best] : [];
}

export function outlineCollision(args: CollisionArgs): Collision[] {
  const allowed = ALLOWED[parseDragId(String(args.active.id)).kind];
  const candidates: Candidate[] = [];
  for (const { id } of args.droppableContainers) {
    const rect = args.droppableRects.get(id);
    if (!rect) continue;
    if (allowed && !allowed.includes(parseDragId(String(id)).kind)) continue;
    candidates.push({ id, rect });
  }
  let hits = within(candidates, args.pointerCoordinates);
  if (hits.length === 0) hits = intersecting(candidates, args.collisionRect);
  if (hits.length === 0) hits = closest(candidates, args.collisionRect);
  const items = hits.filter((h) => {
    const kind = parseDragId(String(h.id)).kind;
    return kind === 'scene' || kind === 'chapter';
  });
  return (items.length > 0 ? items : hits).map(({ id }) => ({ id }));
}
