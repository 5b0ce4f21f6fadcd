import { describe, expect, it } from 'vitest';

import { manuscriptOf } from '../../data/operations/outlineFixture';
import type { TimelineEvent } from '../../data/records/records';
import { entityRecord } from '../../data/records/testSupport';
import { NO_TIMELINE_FILTERS, type TimelineFilters } from '../../ui/viewProps';
import { filterTimelineRows, scenePlacements, timelineRows } from './timelineRows';

// Scenes s0..s7 in book order; the second chapter is an unnumbered interlude.
const manuscript = manuscriptOf([
  ['Part one', [['One', ['S0', 'S1', 'S2']], ['Interlude', ['S3']], ['Two', ['S4', 'S5', 'S6', 'S7']]]],
]);
const interlude = manuscript.parts[0]?.chapters[1];
if (interlude) interlude.numbered = false;
const places = scenePlacements(manuscript);

function events(...sceneIds: (string | undefined)[]): TimelineEvent[] {
  return sceneIds.map((sceneId, order) => ({
    id: `e${String(order)}`, projectId: 'book', title: `E${String(order)}`, whenLabel: '', description: '',
    entityIds: order % 2 === 0 ? ['mara'] : [], order, updatedAt: 0, ...(sceneId === undefined ? {} : { sceneId }),
  }));
}

const flags = (list: TimelineEvent[]) => timelineRows(list, places, []).map((r) => r.outOfOrder);

describe('scenePlacements', () => {
  it('numbers only numbered chapters and counts scenes across the book', () => {
    expect(places.get('s3')).toEqual({ sceneId: 's3', sceneTitle: 'S3', chapterTitle: 'Interlude', chapterNumber: null, index: 3 });
    expect(places.get('s5')).toMatchObject({ chapterTitle: 'Two', chapterNumber: 2, index: 5 });
    expect(scenePlacements(undefined).size).toBe(0);
  });
});

describe('out-of-order flags', () => {
  it.each<[string, (string | undefined)[], boolean[]]>([
    ['told 4, 2, 7, 3', ['s4', 's2', 's7', 's3'], [false, true, false, true]],
    ['an unplaced event neither flags nor resets', ['s5', undefined, 's2'], [false, false, true]],
    ['two events in one scene', ['s4', 's4'], [false, false]],
    ['a deleted scene counts as unplaced', ['s6', 'gone', 's1'], [false, false, true]],
    ['in book order', ['s0', 's1', 's7'], [false, false, false]],
  ])('%s', (_name, sceneIds, expected) => {
    expect(flags(events(...sceneIds))).toEqual(expected);
  });

  it('links existing entries in the order of their ids', () => {
    const list = events('s1');
    list[0] = { ...(list[0] as TimelineEvent), entityIds: ['tom', 'gone', 'mara'] };
    const entries = [entityRecord('mara', 'Mara'), entityRecord('tom', 'Tom')];
    expect(timelineRows(list, places, entries)[0]?.entities.map((e) => e.name)).toEqual(['Tom', 'Mara']);
  });
});

describe('filterTimelineRows', () => {
  // e0 s4 (Mara), e1 s2 out of order, e2 unplaced (Mara), e3 s3 out of order, e4 s1 out of order (Mara).
  const rows = timelineRows(events('s4', 's2', undefined, 's3', 's1'), places, []);
  const kept = (filters: Partial<TimelineFilters>) =>
    filterTimelineRows(rows, { ...NO_TIMELINE_FILTERS, ...filters }).map((r) => r.event.id);

  it.each<[string, Partial<TimelineFilters>, string[]]>([
    ['nothing set', {}, ['e0', 'e1', 'e2', 'e3', 'e4']],
    ['an entry', { entityId: 'mara' }, ['e0', 'e2', 'e4']],
    ['not written', { unwrittenOnly: true }, ['e2']],
    ['told out of order', { outOfOrderOnly: true }, ['e1', 'e3', 'e4']],
    ['an entry and out of order together', { entityId: 'mara', outOfOrderOnly: true }, ['e4']],
  ])('%s', (_name, filters, expected) => {
    expect(kept(filters)).toEqual(expected);
  });

  it('keeps the flags computed over every event', () => {
    expect(filterTimelineRows(rows, { ...NO_TIMELINE_FILTERS, entityId: 'mara' }).map((r) => r.outOfOrder)).toEqual([false, false, true]);
  });
});
