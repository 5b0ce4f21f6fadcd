import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../db';
import { mention, storedDoc, text } from '../testSupport';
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
