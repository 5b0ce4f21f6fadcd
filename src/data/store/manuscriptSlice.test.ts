import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../records/db';
import { openBook, resetStore, state } from './storeTestSupport';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1', 'S2'] } });
});
afterEach(() => {
  vi.unstubAllGlobals();
});

describe('scene fields', () => {
  it('sets and clears a value, and removing the field strips it from every scene', async () => {
    await state().saveSceneFieldDef({ id: 'mood', label: '  ', type: 'list', options: [' calm ', ''] });
    expect(state().manuscript?.project.sceneFields).toEqual([{ id: 'mood', label: 'Untitled field', type: 'list', options: ['calm'] }]);
    await state().saveSceneFieldDef({ id: 'mood', label: 'Mood' });
    expect(state().manuscript?.project.sceneFields).toEqual([{ id: 'mood', label: 'Mood', type: 'text' }]);
    await state().setSceneField('S1', 'mood', 'calm');
    await state().setSceneField('S2', 'mood', 'grim');
    await state().setSceneField('S2', 'mood', '   ');
    expect((await appDb.scenes.get('S2'))?.fields).toBeUndefined();
    await state().removeSceneFieldDef('mood');
    expect((await appDb.scenes.get('S1'))?.fields).toBeUndefined();
    expect(state().manuscript?.project.sceneFields).toEqual([]);
  });
});

describe('selection after changes', () => {
  it('selects a new scene, and the first scene once the selected one is deleted', async () => {
    await state().addScene('C');
    const added = state().selectedSceneId;
    expect(added).not.toBe('S1');
    await state().removeScene(added ?? '');
    expect(state().selectedSceneId).toBe('S1');
  });

  it('adds a copyright page with its default text, selected', async () => {
    await state().patchProject({ author: 'Ann Lee' });
    await state().addMatter('front', 'Copyright');
    const page = state().matter.find((m) => m.id === state().selectedMatterId);
    expect(page?.content).toContain(`Copyright © ${String(new Date().getFullYear())} Ann Lee`);
    expect(state().undoStack.at(-1)?.label).toBe('adding Copyright');
    await state().removeMatter(page?.id ?? '');
    expect(state().selectedMatterId).toBeUndefined();
    expect(state().undoStack.at(-1)?.label).toBe('deleting "Copyright"');
  });
});
