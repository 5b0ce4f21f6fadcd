import { beforeEach, describe, expect, it } from 'vitest';

import { insertChapter, relocateChapter } from './chapters';
import { appDb } from '../records/db';
import { insertMatter, listMatter, relocateMatter } from './matterPages';
import { insertNote, listNotes, relocateNote } from './notes';
import { insertPart } from './parts';
import { insertScene, relocateScene } from './scenes';
import { BOOK_ID, chaptersOf, freshDatabase, scenesOf, seedBook } from '../records/testSupport';
import { insertEvent, listEvents, relocateEvent } from './timelineEvents';

beforeEach(freshDatabase);

describe('relocateScene', () => {
  it.each<[string, string, string, number, Record<string, string[]>]>([
    ['down within its chapter', 'A2', 'A', 3, { A: ['A1@0', 'A3@1', 'A4@2', 'A2@3'], B: ['B1@0'] }],
    ['to index 2 within its chapter', 'A1', 'A', 2, { A: ['A2@0', 'A3@1', 'A1@2', 'A4@3'], B: ['B1@0'] }],
    ['up within its chapter', 'A4', 'A', 1, { A: ['A1@0', 'A4@1', 'A2@2', 'A3@3'], B: ['B1@0'] }],
    ['to the count, the last place', 'A1', 'A', 3, { A: ['A2@0', 'A3@1', 'A4@2', 'A1@3'], B: ['B1@0'] }],
    ['to −1, the first place', 'A3', 'A', -1, { A: ['A3@0', 'A1@1', 'A2@2', 'A4@3'], B: ['B1@0'] }],
    ['to another chapter', 'A2', 'B', 0, { A: ['A1@0', 'A3@1', 'A4@2'], B: ['A2@0', 'B1@1'] }],
    ['past the end of another chapter', 'A1', 'B', 99, { A: ['A2@0', 'A3@1', 'A4@2'], B: ['B1@0', 'A1@1'] }],
    ['into an empty chapter', 'A4', 'E', 0, { A: ['A1@0', 'A2@1', 'A3@2'], E: ['A4@0'] }],
  ])('moves a scene %s', async (_, sceneId, toChapter, index, expected) => {
    await seedBook({ P: { A: ['A1', 'A2', 'A3', 'A4'], B: ['B1'], E: [] } });
    await relocateScene(sceneId, toChapter, index);
    for (const [chapterId, scenes] of Object.entries(expected)) expect(await scenesOf(chapterId)).toEqual(scenes);
    expect((await appDb.scenes.get(sceneId))?.chapterId).toBe(toChapter);
  });

  it('does nothing for a scene that is not stored', async () => {
    await seedBook({ P: { A: ['A1'] } });
    await relocateScene('gone', 'A', 0);
    expect(await scenesOf('A')).toEqual(['A1@0']);
  });

  it('renumbers consistently when two moves are started together', async () => {
    await seedBook({ P: { A: ['A1', 'A2', 'A3'] } });
    await Promise.all([relocateScene('A1', 'A', 2), relocateScene('A3', 'A', 0)]);
    expect(await scenesOf('A')).toEqual(['A3@0', 'A2@1', 'A1@2']);
  });
});

describe('relocateChapter', () => {
  it('within its part renumbers that part only', async () => {
    await seedBook({ P: { C1: [], C2: [], C3: [] }, Q: { D1: [], D2: [] } });
    await appDb.chapters.update('D2', { order: 7 });
    await relocateChapter('C1', 'P', 2);
    expect(await chaptersOf('P')).toEqual(['C2@0', 'C3@1', 'C1@2']);
    expect(await chaptersOf('Q')).toEqual(['D1@0', 'D2@7']);
  });

  it('to another part renumbers both parts', async () => {
    await seedBook({ P: { C1: [], C2: [], C3: [] }, Q: { D1: [], D2: [] } });
    await relocateChapter('C1', 'Q', 1);
    expect(await chaptersOf('P')).toEqual(['C2@0', 'C3@1']);
    expect(await chaptersOf('Q')).toEqual(['D1@0', 'C1@1', 'D2@2']);
  });
});

describe('inserting appends after the largest order', () => {
  it('for parts, chapters and scenes', async () => {
    await seedBook({ P: { C: ['S'] } });
    await appDb.scenes.update('S', { order: 4 });
    const scene = await insertScene(BOOK_ID, 'C');
    expect(await appDb.scenes.get(scene)).toMatchObject({ order: 5, title: 'New scene', status: 'todo' });
    expect(await appDb.chapters.get(await insertChapter(BOOK_ID, 'P'))).toMatchObject({
      order: 1,
      title: 'New chapter',
      numbered: true,
    });
    expect(await appDb.parts.get(await insertPart(BOOK_ID))).toMatchObject({ order: 1, title: 'New part' });
    expect((await appDb.chapters.get(await insertChapter(BOOK_ID, 'fresh')))?.order).toBe(0);
  });
});

describe('relocateMatter', () => {
  it('moves a page between positions, renumbering only the target position', async () => {
    await seedBook({});
    const front = [await insertMatter(BOOK_ID, 'front', 'F0'), await insertMatter(BOOK_ID, 'front', 'F1')];
    const back = [await insertMatter(BOOK_ID, 'back', 'B0'), await insertMatter(BOOK_ID, 'back', 'B1')];
    await relocateMatter(front[0] as string, 'back', 1);
    const pages = await listMatter(BOOK_ID);
    const at = (position: string) =>
      pages.filter((p) => p.position === position).map((p) => `${p.title}@${String(p.order)}`);
    expect(at('back')).toEqual(['B0@0', 'F0@1', 'B1@2']);
    expect(at('front')).toEqual(['F1@1']); // the page left behind keeps its number
    expect(back).toHaveLength(2);
  });
});

describe('events and notes', () => {
  it('inserts an event after the one to follow, at the end without one, renumbering all', async () => {
    await seedBook({});
    const first = await insertEvent(BOOK_ID, { title: 'First' });
    const last = await insertEvent(BOOK_ID, { title: 'Last', whenLabel: 'dawn' });
    await insertEvent(BOOK_ID, { title: 'Middle' }, first);
    await insertEvent(BOOK_ID, { title: 'End' }, last);
    await insertEvent(BOOK_ID, {}, 'not-an-event');
    const events = await listEvents(BOOK_ID);
    expect(events.map((e) => `${e.title}@${String(e.order)}`)).toEqual([
      'First@0',
      'Middle@1',
      'Last@2',
      'End@3',
      'New event@4',
    ]);
    expect(events[2]).toMatchObject({ whenLabel: 'dawn', description: '', entityIds: [] });
  });

  it.each<[string, (id: string, index: number) => Promise<void>, (title: string) => Promise<string>, () => Promise<{ title: string; order: number }[]>]>([
    ['events', relocateEvent, (title) => insertEvent(BOOK_ID, { title }), () => listEvents(BOOK_ID)],
    ['notes', relocateNote, (title) => insertNote(BOOK_ID, title), () => listNotes(BOOK_ID)],
  ])('relocates %s over the whole project', async (_, relocate, insert, list) => {
    await seedBook({});
    const ids = [await insert('a'), await insert('b'), await insert('c')];
    await relocate(ids[2] as string, 0);
    await relocate(ids[0] as string, 10);
    expect((await list()).map((r) => `${r.title}@${String(r.order)}`)).toEqual(['c@0', 'b@1', 'a@2']);
  });
});
