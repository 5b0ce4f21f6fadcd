import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { buildSearchRegExp } from '../content/buildSearchRegExp';
import { appDb } from '../records/db';
import { listSnapshots } from '../operations/snapshots';
import { required, seedBook, storedDoc } from '../records/testSupport';
import { FIRST_SCENE_NOTICE } from './manuscriptSlice';
import { UNDO_LIMIT } from './storeState';
import { openBook, resetStore, state, treeOf } from './storeTestSupport';
import { useProjectStore } from './useProjectStore';

beforeEach(resetStore);
afterEach(() => {
  vi.unstubAllGlobals();
});

const sceneText = async (id: string) => (await appDb.scenes.get(id))?.content;

describe('the undo stack', () => {
  it('keeps the newest fifty entries', () => {
    for (let i = 1; i <= UNDO_LIMIT + 1; i += 1) state().pushUndo({ label: `step ${String(i)}`, apply: () => Promise.resolve() });
    const labels = state().undoStack.map((e) => e.label);
    expect(labels).toHaveLength(50);
    expect([labels[0], labels.at(-1)]).toEqual(['step 2', 'step 51']);
  });

  it('says so when there is nothing to undo, and changes nothing', async () => {
    await openBook({ P: { C: ['S1'] } });
    const before = state().manuscript;
    await state().undo();
    expect(state()).toMatchObject({ notice: 'Nothing to undo.', dirty: false });
    expect(state().manuscript).toBe(before);
  });

  it.each<[string, () => Promise<unknown>, string, Record<string, string[]>]>([
    ['a new part', () => state().addPart(), 'new part', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a new chapter', () => state().addChapter('P'), 'new chapter', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a new scene', () => state().addScene('C1'), 'new scene', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a deleted chapter', () => state().removeChapter('C1'), 'deleting "C1"', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a deleted part', () => state().removePart('P'), 'deleting "P"', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a deleted scene', () => state().removeScene('S2'), 'deleting "S2"', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a moved scene', () => state().moveScene('S1', 'C2', 0), 'moving a scene', { C1: ['S1', 'S2'], C2: ['S3'] }],
    ['a moved chapter', () => state().moveChapter('C2', 'P', 0), 'moving a chapter', { C1: ['S1', 'S2'], C2: ['S3'] }],
  ])('undoes %s and says what it undid', async (_, change, label, tree) => {
    await openBook({ P: { C1: ['S1', 'S2'], C2: ['S3'] } });
    await change();
    expect(state().dirty).toBe(true);
    useProjectStore.setState({ dirty: false });
    await state().undo();
    expect(state()).toMatchObject({ notice: `Undid ${label}`, dirty: true, undoStack: [] });
    expect(treeOf()).toEqual(tree);
    expect(state().manuscript?.parts.map((p) => p.chapters.map((c) => c.id))).toEqual([['C1', 'C2']]);
  });

  it('pushes no entry when the change fails', async () => {
    await openBook({ P: { C: ['S1'] } });
    appDb.close({ disableAutoOpen: true });
    await expect(state().addPart()).rejects.toThrow();
    await appDb.open();
    expect(state().undoStack).toEqual([]);
  });

  it('pushes no entry for edits of text and fields', async () => {
    await openBook({ P: { C: ['S1'] } });
    await state().patchScene('S1', { content: storedDoc('Text'), wordCount: 1 });
    await state().renameScene('S1', 'New');
    await state().setStatus('S1', 'done');
    await state().renameChapter('C', 'Chapter');
    expect(state().undoStack).toEqual([]);
    expect(state().dirty).toBe(true);
  });
});

describe('split and merge', () => {
  beforeEach(async () => {
    await openBook({ P: { C: ['S1', 'S2'] } });
    await appDb.scenes.update('S1', { content: storedDoc('One', 'Two'), wordCount: 2, status: 'drafting' });
    await state().load();
  });

  it('splits a scene, keeps a copy of it first, and undoes it to the one scene it was', async () => {
    await state().splitScene('S1', { content: storedDoc('One'), wordCount: 1 }, { title: 'Second half', content: storedDoc('Two'), wordCount: 1 });
    const [, added] = treeOf().C ?? [];
    expect(treeOf().C).toEqual(['S1', added, 'S2']);
    expect(state().selectedSceneId).toBe(added);
    expect(await appDb.scenes.get(required(added))).toMatchObject({ title: 'Second half', status: 'drafting', synopsis: '' });
    expect((await listSnapshots('S1')).map((s) => [s.label, s.auto, s.content])).toEqual([['Before splitting', true, storedDoc('One', 'Two')]]);
    await state().undo();
    expect(state().notice).toBe('Undid split');
    expect(treeOf().C).toEqual(['S1', 'S2']);
    expect(await sceneText('S1')).toBe(storedDoc('One', 'Two'));
  });

  it('merges into the scene above, and undoes it with the merged scene back under its own id', async () => {
    await appDb.scenes.update('S2', { content: storedDoc('Three'), wordCount: 1 });
    await state().load();
    await state().mergeScene('S2');
    expect(treeOf().C).toEqual(['S1']);
    expect(state().selectedSceneId).toBe('S1');
    expect(await sceneText('S1')).toBe(storedDoc('One', 'Two', 'Three'));
    await state().undo();
    expect(state().notice).toBe('Undid merge');
    expect(treeOf().C).toEqual(['S1', 'S2']);
    expect(await sceneText('S1')).toBe(storedDoc('One', 'Two'));
    expect(await appDb.scenes.get('S2')).toMatchObject({ title: 'S2', content: storedDoc('Three'), wordCount: 1 });
  });

  it('will not undo a merge over writing done since, and says so', async () => {
    await state().mergeScene('S2');
    const typed = storedDoc('One', 'Two', 'and more');
    await state().patchScene('S1', { content: typed, wordCount: 4 });
    await state().undo();
    expect(state().notice).toBe('Could not undo merge: the scene has been written in since.');
    expect(await sceneText('S1')).toBe(typed);
    expect(treeOf().C).toEqual(['S1']);
  });

  it('refuses to merge the first scene of a chapter, with no entry', async () => {
    await state().mergeScene('S1');
    expect(state()).toMatchObject({ notice: FIRST_SCENE_NOTICE, undoStack: [], dirty: false });
  });
});

describe('replace', () => {
  const cat = required(buildSearchRegExp('cat', { wholeWord: true, caseSensitive: false }));
  const prose = { prose: true, titles: false, synopses: false };

  beforeEach(async () => {
    await openBook({ P: { C: ['S1', 'S2'] } });
    await appDb.scenes.update('S1', { content: storedDoc('The cat and the cat'), wordCount: 5 });
    await state().load();
  });

  it('replaces across the book with an entry that counts the matches', async () => {
    expect(await state().replaceAcross(cat, 'dog', prose)).toEqual({ places: 1, occurrences: 2 });
    expect(state().undoStack.map((e) => e.label)).toEqual(['replacing 2 matches']);
    await state().undo();
    expect(await sceneText('S1')).toBe(storedDoc('The cat and the cat'));
  });

  it('pushes no entry when nothing matched, but marks the project unsaved', async () => {
    const none = required(buildSearchRegExp('wolf', { wholeWord: true, caseSensitive: false }));
    expect(await state().replaceAcross(none, 'dog', prose)).toEqual({ places: 0, occurrences: 0 });
    expect(state()).toMatchObject({ undoStack: [], dirty: true });
  });

  it('replaces one match', async () => {
    expect(await state().replaceOne('S1', cat, 'dog', 1)).toBe(true);
    expect(await sceneText('S1')).toBe(storedDoc('The cat and the dog'));
    expect(await state().replaceOne('S1', cat, 'dog', 5)).toBe(false);
    expect(state().undoStack.map((e) => e.label)).toEqual(['replacing a match']);
  });
});

describe('an entry of a project closed meanwhile', () => {
  const cat = required(buildSearchRegExp('cat', { wholeWord: true, caseSensitive: false }));

  it.each<[string, () => Promise<unknown>]>([
    ['split', () => state().splitScene('S2', { content: storedDoc('The'), wordCount: 1 }, { title: 'Rest', content: storedDoc('cat'), wordCount: 1 })],
    ['merge', () => state().mergeScene('S2')],
    ['replacing a match', () => state().replaceOne('S2', cat, 'dog', 0)],
  ])('is not pushed onto the next project’s stack (%s)', async (_, change) => {
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    await openBook({ P: { C: ['S1', 'S2'] } });
    await appDb.scenes.update('S2', { content: storedDoc('The cat'), wordCount: 2 });
    await state().load();
    const changing = change();
    await state().switchProject('other');
    await changing;
    expect(state().currentProjectId).toBe('other');
    expect(state().undoStack).toEqual([]);
  });
});
