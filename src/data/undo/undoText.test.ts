import { beforeEach, describe, expect, it } from 'vitest';

import { buildSearchRegExp } from '../content/buildSearchRegExp';
import { appDb } from '../records/db';
import { updateEntity } from '../operations/entities';
import { applyEntityRename, unlinkAndDeleteEntity, type EntityRename } from '../content/entityMentions';
import { insertMatter, updateMatter } from '../operations/matterPages';
import { replaceAcrossProject, replaceOneMatch } from '../content/replaceAcrossProject';
import type { ReplaceFind } from '../content/replacePlan';
import { updateScene } from '../operations/scenes';
import { BOOK_ID, entityRecord, freshDatabase, mention, required, seedBook, storedDoc, text } from '../records/testSupport';
import {
  captureEntityDeletion,
  captureEntityRename,
  restoreEntityDeletion,
  restoreEntityRename,
} from './undoEntity';
import { captureReplaceOneState, captureReplaceState, restoreReplaceState } from './undoReplace';

async function everything(): Promise<Record<string, unknown[]>> {
  const result: Record<string, unknown[]> = {};
  for (const table of appDb.tables) result[table.name] = await table.toArray();
  return result;
}

/** Time stamps move on every write; the undo restores content, not stamps. */
function withoutStamps(db: Record<string, unknown[]>): Record<string, unknown[]> {
  return Object.fromEntries(
    Object.entries(db).map(([name, rows]) => [
      name,
      rows.map((r) => ({ ...(r as Record<string, unknown>), updatedAt: undefined })),
    ]),
  );
}

const cat = required(buildSearchRegExp('cat', { wholeWord: true, caseSensitive: false }));
const ALL = { prose: true, titles: true, synopses: true };

let pageId = '';
beforeEach(async () => {
  await freshDatabase();
  await seedBook({ P: { C1: ['S1', 'S2', 'S3'] }, Q: { C2: [] } });
  await updateScene('S1', { title: 'The cat', synopsis: 'a cat', content: storedDoc('The cat sat.'), wordCount: 3 });
  await updateScene('S2', { content: storedDoc('No match here.'), wordCount: 3 });
  await updateScene('S3', { content: storedDoc('cat cat'), wordCount: 2 });
  await appDb.chapters.update('C2', { title: 'Cat chapter' });
  await appDb.parts.update('P', { title: 'Cat part' });
  pageId = await insertMatter(BOOK_ID, 'front', 'A cat page');
  await updateMatter(pageId, { content: storedDoc('For the cat') });
});

describe('undoing a replace', () => {
  const find: ReplaceFind = { expression: cat, replacement: 'big dog', options: ALL };

  it('captures only the records the replace changes', async () => {
    const state = await captureReplaceState(BOOK_ID, undefined, find);
    expect(state.scenes.map((s) => s.id)).toEqual(['S1', 'S3']);
    expect(state.matter.map((m) => m.id)).toEqual([pageId]);
    expect(state.chapters.map((c) => c.id)).toEqual(['C2']);
    expect(state.parts.map((p) => p.id)).toEqual(['P']);
    expect(state.scenes[0]?.before).toEqual({
      title: 'The cat',
      synopsis: 'a cat',
      content: storedDoc('The cat sat.'),
      wordCount: 3,
    });
    expect(state.scenes[0]?.left).toMatchObject({ title: 'The big dog', wordCount: 4 });
  });

  it('restores titles, synopses, texts and word counts of every changed record', async () => {
    const before = withoutStamps(await everything());
    const state = await captureReplaceState(BOOK_ID, undefined, find);
    await replaceAcrossProject(BOOK_ID, cat, find.replacement, ALL);
    expect(await appDb.scenes.get('S3')).toMatchObject({ wordCount: 4 });
    await restoreReplaceState(state);
    expect(withoutStamps(await everything())).toEqual(before);
  });

  it('keeps text written into a record after the replace', async () => {
    const state = await captureReplaceState(BOOK_ID, undefined, find);
    await replaceAcrossProject(BOOK_ID, cat, find.replacement, ALL);
    const typed = storedDoc('The big dog sat. Then it ran.');
    await updateScene('S1', { content: typed, wordCount: 6 });
    await restoreReplaceState(state);
    // S1's text is the author's, but its title and synopsis, untouched since, go back.
    expect(await appDb.scenes.get('S1')).toMatchObject({ content: typed, wordCount: 6, title: 'The cat', synopsis: 'a cat' });
    expect((await appDb.scenes.get('S3'))?.content).toBe(storedDoc('cat cat'));
  });

  it('undoes one replaced match in a scene or a matter page', async () => {
    const before = withoutStamps(await everything());
    const sceneState = await captureReplaceOneState('S3', cat, 'dog', 1);
    const pageState = await captureReplaceOneState(pageId, cat, 'dog', 0);
    expect(await replaceOneMatch('S3', cat, 'dog', 1)).toBe(true);
    expect(await replaceOneMatch(pageId, cat, 'dog', 0)).toBe(true);
    expect((await appDb.scenes.get('S3'))?.content).toBe(storedDoc('cat dog'));
    await restoreReplaceState(sceneState);
    await restoreReplaceState(pageState);
    expect(withoutStamps(await everything())).toEqual(before);
    expect(await captureReplaceOneState('S3', cat, 'dog', 5)).toEqual({ scenes: [], matter: [], chapters: [], parts: [] });
  });
});

describe('undoing an entry’s rename or deletion', () => {
  const rename: EntityRename = { name: 'Anna', aliases: ['Nan'], renames: new Map([['Ann', 'Anna']]), removed: new Set() };

  beforeEach(async () => {
    await appDb.entities.add(entityRecord('ann', 'Ann', ['Annie'], { order: 1, createdAt: 1, updatedAt: 1 }));
    await updateScene('S1', { content: storedDoc([text('Ann', mention('ann')), text(' sat.')]), wordCount: 2 });
    await updateScene('S3', { content: storedDoc([text('Ann', mention('ann'))]), wordCount: 1 });
  });

  it('captures only the scenes that mention the entry', async () => {
    const state = required(await captureEntityRename(BOOK_ID, 'ann', rename));
    expect(state.scenes.map((s) => s.id)).toEqual(['S1', 'S3']);
    expect(await captureEntityRename(BOOK_ID, 'nobody', rename)).toBeUndefined();
  });

  it('restores the name, aliases and scene texts after a rename', async () => {
    const before = withoutStamps(await everything());
    const state = required(await captureEntityRename(BOOK_ID, 'ann', rename));
    await applyEntityRename(BOOK_ID, 'ann', rename);
    await restoreEntityRename(state);
    expect(withoutStamps(await everything())).toEqual(before);
  });

  it('keeps writing done after the rename, in scenes and in the entry', async () => {
    const state = required(await captureEntityRename(BOOK_ID, 'ann', rename));
    await applyEntityRename(BOOK_ID, 'ann', rename);
    const typed = storedDoc([text('Anna', mention('ann')), text(' sat and wrote.')]);
    await updateScene('S1', { content: typed, wordCount: 4 });
    await updateEntity('ann', { summary: 'A sailor.' });
    await restoreEntityRename(state);
    expect((await appDb.scenes.get('S1'))?.content).toBe(typed);
    expect((await appDb.scenes.get('S3'))?.content).toBe(storedDoc([text('Ann', mention('ann'))]));
    expect(await appDb.entities.get('ann')).toMatchObject({ name: 'Ann', aliases: ['Annie'], summary: 'A sailor.' });
  });

  it('brings a deleted entry back and relinks its mentions', async () => {
    const before = withoutStamps(await everything());
    const state = required(await captureEntityDeletion(BOOK_ID, 'ann'));
    await unlinkAndDeleteEntity(BOOK_ID, 'ann');
    await restoreEntityDeletion(state);
    expect(withoutStamps(await everything())).toEqual(before);
  });
});
