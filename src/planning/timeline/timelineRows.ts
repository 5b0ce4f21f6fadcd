// The timeline's rows: where the book tells each event, which events it
// tells after something that happens later (a flashback or a held-back
// reveal), and which rows the filters keep.

import type { Entity, Manuscript, TimelineEvent } from '../../data/records/records';
import type { TimelineFilters } from '../../ui/viewProps';

export interface ScenePlace {
  sceneId: string;
  sceneTitle: string;
  chapterTitle: string;
  /** Counted over numbered chapters only, from 1; null for an unnumbered chapter. */
  chapterNumber: number | null;
  /** The scene's position in the whole book, from 0. */
  index: number;
}

export interface TimelineRow {
  event: TimelineEvent;
  place: ScenePlace | null;
  outOfOrder: boolean;
  entities: Entity[];
}

export function scenePlacements(manuscript: Manuscript | undefined): Map<string, ScenePlace> {
  const places = new Map<string, ScenePlace>();
  if (!manuscript) return places;
  let numbered = 0;
  let index = 0;
  for (const chapter of manuscript.parts.flatMap((p) => p.chapters)) {
    if (chapter.numbered) numbered += 1;
    for (const scene of chapter.scenes) {
      places.set(scene.id, {
        sceneId: scene.id,
        sceneTitle: scene.title,
        chapterTitle: chapter.title,
        chapterNumber: chapter.numbered ? numbered : null,
        index,
      });
      index += 1;
    }
  }
  return places;
}

/**
 * One row per event in story order. An event is out of order when the book
 * tells it before the furthest point any event above it has reached; events
 * without a place neither count nor move that point.
 */
export function timelineRows(
  events: readonly TimelineEvent[],
  places: ReadonlyMap<string, ScenePlace>,
  entities: readonly Entity[],
): TimelineRow[] {
  const byId = new Map(entities.map((e) => [e.id, e]));
  let furthest = -1;
  return events.map((event) => {
    const place = (event.sceneId !== undefined && places.get(event.sceneId)) || null;
    const outOfOrder = place !== null && place.index < furthest;
    if (place) furthest = Math.max(furthest, place.index);
    const linked = event.entityIds.flatMap((id) => byId.get(id) ?? []);
    return { event, place, outOfOrder, entities: linked };
  });
}

export function isFiltering(filters: TimelineFilters): boolean {
  return filters.entityId !== null || filters.unwrittenOnly || filters.outOfOrderOnly;
}

/** The rows the filters keep; out-of-order marks were set over all rows before. */
export function filterTimelineRows(rows: readonly TimelineRow[], filters: TimelineFilters): TimelineRow[] {
  return rows.filter(
    (row) =>
      !(filters.entityId !== null && !row.event.entityIds.includes(filters.entityId)) &&
      !(filters.unwrittenOnly && row.place !== null) &&
      !(filters.outOfOrderOnly && !row.outOfOrder),
  );
}
