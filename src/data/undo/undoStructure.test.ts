import { beforeEach, describe, expect, it } from 'vitest';

import { deleteChapter, insertChapter, relocateChapter } from '../operations/chapters';
import { appDb } from '../records/db';
import { createEntity } from '../operations/entities';
import { deleteMatter, getMatter, insertMatter, putMatter } from '../operations/matterPages';
import { deleteNote, getNote, insertNote, putNote } from '../operations/notes';
import { deletePart, insertPart } from '../operations/parts';
import { deleteScene, getScene, insertScene, relocateScene, updateScene } from '../operations/scenes';
import { countSnapshots, storeSnapshot } from '../operations/snapshots';
import { mergeSceneIntoPrevious, splitSceneRecord } from '../operations/splitSceneRecord';
import {
  BOOK_ID,
  chaptersOf,
  freshDatabase,
  required,
  scenesOf,
  seedBook,
  storedDoc,
} from '../records/testSupport';
import { deleteEvent, getEvent, insertEvent, putEvent } from '../operations/timelineEvents';
import { captureMerge, captureSplit, captureSplitStart, unmergeScene, unsplitScene, type SplitUndoState } from './undoMerge';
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
  captureScene,
  restoreChapter,
  restorePart,
  restoreScene,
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
  it('brings a part back with both chapters, all six scenes and their copies', async () => {
    await seedBook({ P: { C1: ['S1', 'S2', 'S3'], C2: ['S4', 'S5', 'S6'] }, Q: { D: ['T'] } });
    await updateScene('S2', { content: storedDoc('kept words'), wordCount: 2 });
    await copyOf('S1');
    await storeSnapshot(BOOK_ID, { id: 'S5', kind: 'scene', title: 'S5', content: '' }, 'Before splitting', true);
    await copyOf('T');
    const before = await everything();
    const captured = await capturePart('P');
    expect(captured?.scenes).toHaveLength(6);
    await deletePart('P');
    expect(await countSnapshots('S1') + (await countSnapshots('S5'))).toBe(0);
    await restorePart(required(captured));
    expect(await everything()).toEqual(before);
  });

  it('brings a chapter back with its scenes, and a scene on its own, each with its copies', async () => {
    await seedBook({ P: { C1: ['S1', 'S2'], C2: ['S3'] } });
    await copyOf('S2');
    await copyOf('S3');
    const before = await everything();
    const chapter = await captureChapter('C1');
    const scene = await captureScene('S3');
    await deleteChapter('C1');
    await deleteScene('S3');
    expect(await appDb.snapshots.count()).toBe(0);
    await restoreChapter(required(chapter));
    await restoreScene(required(scene));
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

  /** Splits S1 as the store does: what its undo needs read before and after. */
  async function split(): Promise<SplitUndoState> {
    const start = required(await captureSplitStart('S1'));
    const newId = required(await splitSceneRecord('S1', { content: first, wordCount: 2 }, { title: 'Half', content: second, wordCount: 2 }));
    return required(await captureSplit(start, newId));
  }

  beforeEach(async () => {
    await seedBook({ P: { C: ['S1', 'S2', 'S3'] } });
    await updateScene('S1', { content: storedDoc('One two', 'three four'), wordCount: 4, status: 'done', pov: 'Ann' });
    await updateScene('S2', { title: 'Merged', content: second, wordCount: 2, synopsis: 'kept on merge' });
  });

  it('undoes a split exactly: one paragraph again, edit time and order as they were, the new scene and its copies gone', async () => {
    const before = await everything();
    const undo = await split();
    await copyOf(undo.added.id);
    expect(await unsplitScene(undo)).toBe(true);
    expect(await everything()).toEqual(before);
  });

  it('will not undo a split once either half has been written in', async () => {
    const undo = await split();
    const newId = undo.added.id;
    await updateScene(newId, { title: 'Renamed half' });
    expect(await unsplitScene(undo)).toBe(false);
    await updateScene(newId, { title: 'Half' });
    await updateScene('S1', { content: storedDoc('One two typed') });
    expect(await unsplitScene(undo)).toBe(false);
    expect(await scenesOf('C')).toEqual(['S1@0', `${newId}@1`, 'S2@2', 'S3@3']);
  });

  it('undoes a merge exactly: the merged scene back under its own id, in its place, with its copies', async () => {
    await copyOf('S2');
    const before = await everything();
    const state = required(await captureMerge('S1', 'S2'));
    await mergeSceneIntoPrevious('S2');
    expect(await countSnapshots('S2')).toBe(0);
    expect(await unmergeScene(state)).toBe(true);
    expect(await everything()).toEqual(before);
  });

  it('leaves a merged scene alone when it was written in after the merge', async () => {
    const state = required(await captureMerge('S1', 'S2'));
    await mergeSceneIntoPrevious('S2');
    const typed = storedDoc('One two', 'three four', 'and more typed later');
    await updateScene('S1', { content: typed });
    expect(await unmergeScene(state)).toBe(false);
    expect((await getScene('S1'))?.content).toBe(typed);
    expect(await scenesOf('C')).toEqual(['S1@0', 'S3@1']);
  });

  it('undoes a split after undoing a merge of its new scene', async () => {
    const before = await everything();
    const undo = await split();
    const state = required(await captureMerge('S1', undo.added.id));
    await mergeSceneIntoPrevious(undo.added.id);
    expect(await unmergeScene(state)).toBe(true);
    expect(await unsplitScene(undo)).toBe(true);
    expect(await everything()).toEqual(before);
  });
});
