import { beforeEach, describe, expect, it } from 'vitest';

import { deleteChapter, insertChapter, relocateChapter } from '../operations/chapters';
import { appDb } from '../records/db';
import { createEntity } from '../operations/entities';
import { deleteMatter, getMatter, insertMatter, putMatter } from '../operations/matterPages';
import { deleteNote, getNote, insertNote, putNote } from '../operations/notes';
import { parseDoc } from '../content/parseDoc';
import { deletePart, insertPart } from '../operations/parts';
import { deleteScene, getScene, insertScene, putScene, relocateScene, updateScene } from '../operations/scenes';
import { countSnapshots, storeSnapshot } from '../operations/snapshots';
import { mergeSceneIntoPrevious, splitSceneRecord } from '../operations/splitSceneRecord';
import {
  BOOK_ID,
  chaptersOf,
  freshDatabase,
  paragraphsDoc,
  required,
  scenesOf,
  seedBook,
  storedDoc,
} from '../records/testSupport';
import { deleteEvent, getEvent, insertEvent, putEvent } from '../operations/timelineEvents';
import { captureMerge, unmergeScene } from './undoMerge';
import {
  captureChapterPlacements,
  captureScenePlacements,
  restoreChapterPlacements,
  restoreScenePlacements,
} from './undoPlacements';
import {
  captureChapter,
  capturePart,
  deleteChapterRecord,
  deleteEntityRecord,
  deletePartRecord,
  deleteSceneRecord,
  restoreChapter,
  restorePart,
} from './undoRecords';

beforeEach(freshDatabase);

/** Every stored record, for comparing the whole database before and after. */
async function everything(): Promise<Record<string, unknown[]>> {
  const result: Record<string, unknown[]> = {};
  for (const table of appDb.tables) result[table.name] = await table.toArray();
  return result;
}

async function copyOf(id: string): Promise<void> {
  await storeSnapshot(BOOK_ID, { id, kind: 'scene', title: id, content: '' });
}

describe('undoing moves', () => {
  it('puts both chapters of a scene move back in their exact order', async () => {
    await seedBook({ P: { A: ['A1', 'A2', 'A3'], B: ['B1', 'B2'] } });
    await appDb.scenes.update('B2', { order: 5 }); // gaps survive the undo too
    const before = await everything();
    const captured = await captureScenePlacements(['A', 'B', 'A']);
    expect(captured).toHaveLength(5);
    await relocateScene('A1', 'B', 1);
    expect(await scenesOf('B')).toEqual(['B1@0', 'A1@1', 'B2@2']);
    await restoreScenePlacements(captured);
    expect(await everything()).toEqual(before);
  });

  it('puts both parts of a chapter move back', async () => {
    await seedBook({ P: { C1: [], C2: [] }, Q: { D1: [] } });
    const before = await everything();
    const captured = await captureChapterPlacements(['P', 'Q']);
    await relocateChapter('C2', 'Q', 0);
    expect(await chaptersOf('Q')).toEqual(['C2@0', 'D1@1']);
    await restoreChapterPlacements(captured);
    expect(await everything()).toEqual(before);
  });

  it('does not bring back a scene deleted after the move', async () => {
    await seedBook({ P: { A: ['A1', 'A2'] } });
    const captured = await captureScenePlacements(['A']);
    await relocateScene('A1', 'A', 1);
    await deleteScene('A1');
    await restoreScenePlacements(captured);
    expect(await scenesOf('A')).toEqual(['A2@1']);
  });
});

describe('undoing deletions', () => {
  it('brings a part back with both chapters and all six scenes, but not their copies', async () => {
    await seedBook({ P: { C1: ['S1', 'S2', 'S3'], C2: ['S4', 'S5', 'S6'] }, Q: { D: ['T'] } });
    await updateScene('S2', { content: storedDoc('kept words'), wordCount: 2 });
    const before = await everything();
    await copyOf('S1');
    const captured = await capturePart('P');
    expect(captured?.scenes).toHaveLength(6);
    await deletePart('P');
    await restorePart(required(captured));
    expect(await everything()).toEqual(before);
    expect(await countSnapshots('S1')).toBe(0);
  });

  it('brings a chapter back with its scenes, and a scene on its own', async () => {
    await seedBook({ P: { C1: ['S1', 'S2'], C2: ['S3'] } });
    const before = await everything();
    const chapter = await captureChapter('C1');
    const scene = await getScene('S3');
    await deleteChapter('C1');
    await deleteScene('S3');
    await restoreChapter(required(chapter));
    await putScene(required(scene));
    expect(await everything()).toEqual(before);
  });

  it.each([
    ['a part', capturePart],
    ['a chapter', captureChapter],
  ])('captures nothing for %s that is not stored', async (_, capture) => {
    await seedBook({ P: { C: ['S'] } });
    expect(await capture('gone')).toBeUndefined();
  });

  it.each<[string, () => Promise<string>, (id: string) => Promise<unknown>, (id: string) => Promise<void>, (r: never) => Promise<void>]>([
    ['a matter page', () => insertMatter(BOOK_ID, 'back', 'Afterword'), getMatter, deleteMatter, putMatter],
    ['an event', () => insertEvent(BOOK_ID, { title: 'Flood' }), getEvent, deleteEvent, putEvent],
    ['a note', () => insertNote(BOOK_ID), getNote, deleteNote, putNote],
  ])('puts back %s exactly as it was', async (_, insert, get, remove, put) => {
    await seedBook({});
    const id = await insert();
    const before = await everything();
    const captured = await get(id);
    await remove(id);
    await put(captured as never);
    expect(await everything()).toEqual(before);
  });
});

describe('undoing additions', () => {
  it('new chapter, after its new scene was undone first, leaves no trace', async () => {
    await seedBook({ P: { C: ['S'] } });
    await createEntity(BOOK_ID, 'item', 'Key');
    const before = await everything();
    const part = await insertPart(BOOK_ID);
    const chapter = await insertChapter(BOOK_ID, part);
    const scene = await insertScene(BOOK_ID, chapter);
    const entity = await createEntity(BOOK_ID, 'lore');
    await deleteEntityRecord(entity);
    await deleteSceneRecord(scene);
    await deleteChapterRecord(chapter);
    await deletePartRecord(part);
    expect(await everything()).toEqual(before);
  });

  it('deletes only the one record, nothing below it', async () => {
    await seedBook({ P: { C: ['S'] } });
    await deleteChapterRecord('C');
    expect(await appDb.scenes.get('S')).toBeDefined();
  });
});

describe('undoing split and merge', () => {
  const first = storedDoc('One two', '');
  const second = storedDoc('', 'three four');

  it('undoes a split by merging the new scene back and dropping its copies', async () => {
    await seedBook({ P: { C: ['S1', 'S2'] } });
    await updateScene('S1', { content: storedDoc('One two', 'three four'), wordCount: 4 });
    const newId = await splitSceneRecord('S1', { content: first, wordCount: 2 }, { title: 'Half', content: second, wordCount: 2 });
    await copyOf(newId ?? '');
    expect(await mergeSceneIntoPrevious(newId ?? '')).toBe('S1');
    expect(parseDoc((await getScene('S1'))?.content ?? '')).toEqual(paragraphsDoc('One two', 'three four'));
    expect(await scenesOf('C')).toEqual(['S1@0', 'S2@1']);
    expect(await countSnapshots(newId ?? '')).toBe(0);
  });

  it('undoes a merge by giving each scene its text back, the merged one as a new scene after it', async () => {
    await seedBook({ P: { C: ['S1', 'S2', 'S3'] } });
    await updateScene('S1', { content: first, wordCount: 2, status: 'done', pov: 'Ann' });
    await updateScene('S2', { title: 'Merged', content: second, wordCount: 2, synopsis: 'lost on merge' });
    const state = captureMerge(required(await getScene('S1')), required(await getScene('S2')));
    await mergeSceneIntoPrevious('S2');
    const restored = await unmergeScene(state);
    expect(await getScene('S1')).toMatchObject({ content: first, wordCount: 2 });
    expect(await scenesOf('C')).toEqual(['S1@0', `${String(restored)}@1`, 'S3@2']);
    expect(await getScene(restored ?? '')).toMatchObject({
      title: 'Merged',
      content: second,
      wordCount: 2,
      synopsis: '',
      status: 'done',
      pov: 'Ann',
    });
  });

  it('leaves a merged scene alone when it was written in after the merge', async () => {
    await seedBook({ P: { C: ['S1', 'S2'] } });
    await updateScene('S1', { content: first, wordCount: 2 });
    await updateScene('S2', { content: second, wordCount: 2 });
    const state = captureMerge(required(await getScene('S1')), required(await getScene('S2')));
    await mergeSceneIntoPrevious('S2');
    const typed = storedDoc('One two', 'three four', 'and more typed later');
    await updateScene('S1', { content: typed });
    expect(await unmergeScene(state)).toBeUndefined();
    expect((await getScene('S1'))?.content).toBe(typed);
    expect(await scenesOf('C')).toEqual(['S1@0']);
  });
});
