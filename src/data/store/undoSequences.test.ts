// Undo through sequences of structural and project-wide actions: after each
// undo the whole stored project must be what it was before that step, so an
// undo never depends on an id that an earlier undo replaced, and no "Undid"
// notice is shown without the change.

import { beforeEach, describe, expect, it } from 'vitest';

import { buildSearchRegExp } from '../content/buildSearchRegExp';
import { insertMatter } from '../operations/matterPages';
import { insertNote } from '../operations/notes';
import { storeSnapshot } from '../operations/snapshots';
import { appDb } from '../records/db';
import { BOOK_ID, entityRecord, mention, required, storedDoc, text } from '../records/testSupport';
import { openBook, resetStore, state, treeOf } from './storeTestSupport';

beforeEach(resetStore);

const SPLIT_COPY = 'Before splitting';

/**
 * Every stored record of every table, by id. Edit times are left out: an
 * undo writes too, and a restored text may carry the time of its restoring.
 */
async function storedProject(): Promise<Record<string, Record<string, unknown>[]>> {
  const result: Record<string, Record<string, unknown>[]> = {};
  for (const table of appDb.tables) {
    const rows = (await table.toArray()) as Record<string, unknown>[];
    result[table.name] = rows
      .map(({ updatedAt: _, ...rest }) => rest)
      .sort((a, b) => String(a.id).localeCompare(String(b.id)));
  }
  return result;
}

/** The state after an undo, less the automatic copies a split took: those stay, by design. */
function lessNewSplitCopies(after: Record<string, Record<string, unknown>[]>, before: Record<string, Record<string, unknown>[]>) {
  const known = new Set((before.snapshots ?? []).map((s) => s.id));
  return { ...after, snapshots: (after.snapshots ?? []).filter((s) => known.has(s.id) || s.label !== SPLIT_COPY) };
}

const sea = required(buildSearchRegExp('sea', { wholeWord: true, caseSensitive: false }));
const everywhere = { prose: true, titles: true, synopses: true };

/** The id of the scene a split made, for the steps after it; those of a page and a note. */
let added = '';
let page = '';
let note = '';

type Step = [label: string, run: () => Promise<unknown>];

const split: Step = [
  'split',
  async () => {
    await state().splitScene(
      'S1',
      { content: storedDoc('The verdict, when '), wordCount: 3 },
      { title: '', content: storedDoc(' it came, was a single paragraph.'), wordCount: 6 },
    );
    added = required(state().selectedSceneId);
  },
];
const mergeAdded: Step = ['merge', () => state().mergeScene(added)];
const moveAdded: Step = ['moving a scene', () => state().moveScene(added, 'C2', 0)];
const replaceSea = (matches: number): Step => [`replacing ${String(matches)} matches`, () => state().replaceAcross(sea, 'ocean', everywhere)];
const removeAdded: Step = ['deleting ""', () => state().removeScene(added)];
const renameAnn: Step = [
  'renaming Ann',
  () => state().renameEntityEverywhere('ann', { name: 'Anna', aliases: [], renames: new Map([['Ann', 'Anna']]), removed: new Set() }),
];
const remove = (kind: 'Scene' | 'Chapter' | 'Part', id: string): Step => [`deleting "${id}"`, () => state()[`remove${kind}`](id)];

describe('undo after undo', () => {
  beforeEach(async () => {
    await openBook({ P: { C1: ['S1', 'S2'], C2: ['S3'] }, Q: { D: ['T1', 'T2'] } });
    await appDb.entities.add(entityRecord('ann', 'Ann'));
    const scenes: [string, string][] = [
      ['S1', storedDoc('The verdict, when it came, was a single paragraph.')],
      ['S2', storedDoc([text('Ann', mention('ann')), text(' waited by the sea.')])],
      ['S3', storedDoc('The sea was grey.', 'Rain.')],
      ['T1', storedDoc([text('Ann', mention('ann')), text(' at sea.')])],
      ['T2', storedDoc('Home.')],
    ];
    for (const [id, content] of scenes) await appDb.scenes.update(id, { content, wordCount: 4 });
    await appDb.scenes.update('S3', { synopsis: 'By the sea' });
    const copy = (id: string, label = '', auto = false) =>
      storeSnapshot(BOOK_ID, { id, kind: 'scene', title: id, content: storedDoc(`${id} kept`) }, label, auto);
    await copy('S1');
    await copy('S2');
    await copy('S3');
    await copy('T1', SPLIT_COPY, true);
    page = await insertMatter(BOOK_ID, 'front', 'Dedication', storedDoc('For Ann.'));
    note = await insertNote(BOOK_ID, 'Tides');
    await storeSnapshot(BOOK_ID, { id: page, kind: 'matter', title: 'Dedication', content: storedDoc('For A.') });
    await storeSnapshot(BOOK_ID, { id: note, kind: 'note', title: 'Tides', content: storedDoc('High at six.') });
    await state().load();
    added = '';
  });

  it.each<[string, Step[]]>([
    ['a split, then a merge of its new scene', [split, mergeAdded]],
    ['a split, its new scene moved, then its chapter deleted', [split, moveAdded, remove('Chapter', 'C2')]],
    ['a merge, a part deleted, then a replace across the book', [['merge', () => state().mergeScene('S2')], remove('Part', 'Q'), replaceSea(3)]],
    ['an entry renamed, a split, then a scene with copies and the new scene deleted', [renameAnn, split, remove('Scene', 'S2'), removeAdded]],
    [
      'a chapter moved, a scene moved into the first chapter and merged',
      [['moving a chapter', () => state().moveChapter('C2', 'Q', 0)], ['moving a scene', () => state().moveScene('S3', 'C1', 1)], ['merge', () => state().mergeScene('S3')]],
    ],
    [
      'a page and a note with copies deleted, then a replace',
      [['deleting "Dedication"', () => state().removeMatter(page)], ['deleting "Tides"', () => state().removeNote(note)], replaceSea(4)],
    ],
    ['a replace, a split, its new scene merged, then the part deleted', [replaceSea(4), split, mergeAdded, remove('Part', 'P')]],
  ])('%s: each undo puts the whole project back as it was before its step', async (_, steps) => {
    const before: Awaited<ReturnType<typeof storedProject>>[] = [];
    for (const [, run] of steps) {
      before.push(await storedProject());
      await run();
    }
    expect(state().undoStack.map((e) => e.label)).toEqual(steps.map(([label]) => label));
    for (let i = steps.length - 1; i >= 0; i -= 1) {
      await state().undo();
      expect(state().notice).toBe(`Undid ${steps[i]?.[0] ?? ''}`);
      const expected = required(before[i]);
      expect(lessNewSplitCopies(await storedProject(), expected)).toEqual(expected);
    }
    expect(treeOf()).toEqual({ C1: ['S1', 'S2'], C2: ['S3'], D: ['T1', 'T2'] });
  });

  it('says plainly when a split cannot be undone, and changes nothing', async () => {
    await split[1]();
    await state().patchScene(added, { content: storedDoc(' it came, and more was typed.'), wordCount: 6 });
    const written = await storedProject();
    await state().undo();
    expect(state().notice).toBe('Could not undo split: the scenes have been written in since.');
    expect(await storedProject()).toEqual(written);
  });
});
