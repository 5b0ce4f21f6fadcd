import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../records/db';
import { countEntityMentions } from '../content/entityMentions';
import { mention, storedDoc, text } from '../records/testSupport';
import { openBook, resetStore, state } from './storeTestSupport';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1', 'S2'] } });
  await state().addEntity('character');
});
afterEach(() => {
  vi.unstubAllGlobals();
});

const entryId = () => state().selectedEntityId ?? '';

describe('entries', () => {
  it('adds an entry with the default name, selected, and undoes it', async () => {
    expect(state().entities.map((e) => e.name)).toEqual(['New character']);
    await state().undo();
    expect(state()).toMatchObject({ entities: [], notice: 'Undid new entry' });
  });

  it('renames everywhere, relabels its tabs, and undoes the rename', async () => {
    const id = entryId();
    await state().patchEntity(id, { name: 'Ann' });
    await appDb.scenes.update('S1', { content: storedDoc([text('Ann', mention(id)), text(' sat.')]) });
    state().openTab({ id: `entity:${id}`, label: 'Ann', kind: 'entity', entityId: id });
    const changed = await state().renameEntityEverywhere(id, { name: 'Anna', aliases: [], renames: new Map([['Ann', 'Anna']]), removed: new Set() });
    expect(changed).toBe(1);
    expect(state().tabs.find((t) => t.entityId === id)?.label).toBe('Anna');
    expect(state().undoStack.at(-1)?.label).toBe('renaming Ann');
    await state().undo();
    expect(state().entities[0]?.name).toBe('Ann');
    expect((await appDb.scenes.get('S1'))?.content).toBe(storedDoc([text('Ann', mention(id)), text(' sat.')]));
  });

  it('deletes everywhere, closing its tabs and selection, and undoes the deletion', async () => {
    const id = entryId();
    await appDb.scenes.update('S2', { content: storedDoc([text('New character', mention(id))]) });
    state().openTab({ id: `entity:${id}`, label: 'x', kind: 'entity', entityId: id });
    expect(await state().deleteEntityEverywhere(id)).toBe(1);
    expect(state()).toMatchObject({ entities: [], selectedEntityId: undefined, activeTabId: `entity:${id}` });
    expect(state().tabs.map((t) => t.id)).toEqual(['scene']);
    expect(state().undoStack.at(-1)?.label).toBe('deleting New character');
    await state().undo();
    expect(state().entities.map((e) => e.id)).toEqual([id]);
  });

  it('removes an entry without an undo entry', async () => {
    const id = entryId();
    const before = state().undoStack.length;
    await state().removeEntity(id);
    expect(state()).toMatchObject({ entities: [], selectedEntityId: undefined });
    expect(state().undoStack).toHaveLength(before);
  });
});

describe('mentions in scenes, notes and matter pages', () => {
  // One mention per document kind, "Ann" exactly and "ann" in another case,
  // which a rename of "Ann" must leave alone.
  const linked = (id: string) => storedDoc([text('Ann', mention(id)), text(' and '), text('ann', mention(id))]);
  const documents = async () => [
    (await appDb.scenes.get('S1'))?.content,
    (await appDb.notes.toArray())[0]?.content,
    (await appDb.matter.toArray())[0]?.content,
  ];

  beforeEach(async () => {
    const id = entryId();
    await state().patchEntity(id, { name: 'Ann' });
    await state().addNote();
    await state().addMatter('front', 'Epigraph');
    await appDb.scenes.update('S1', { content: linked(id) });
    await appDb.notes.toCollection().modify({ content: linked(id) });
    await appDb.matter.toCollection().modify({ content: linked(id) });
  });

  it('counts, renames with exact case everywhere, and the undo puts every text back', async () => {
    const id = entryId();
    expect(await countEntityMentions('book', id)).toEqual(new Map([['Ann', 3], ['ann', 3]]));
    const rename = { name: 'Anna', aliases: [], renames: new Map([['Ann', 'Anna']]), removed: new Set<string>() };
    expect(await state().renameEntityEverywhere(id, rename)).toBe(1);
    const renamed = storedDoc([text('Anna', mention(id)), text(' and '), text('ann', mention(id))]);
    expect(await documents()).toEqual([renamed, renamed, renamed]);
    await state().undo();
    expect(await documents()).toEqual([linked(id), linked(id), linked(id)]);
  });

  it('unlinks everywhere on delete, keeping the words, and the undo relinks them', async () => {
    const id = entryId();
    await state().deleteEntityEverywhere(id);
    const unlinked = storedDoc([text('Ann'), text(' and '), text('ann')]);
    expect(await documents()).toEqual([unlinked, unlinked, unlinked]);
    await state().undo();
    expect(await documents()).toEqual([linked(id), linked(id), linked(id)]);
  });
});
