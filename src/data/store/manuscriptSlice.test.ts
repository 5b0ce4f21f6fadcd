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

describe('a document write', () => {
  const storedContent = () => state().manuscript?.parts[0]?.chapters[0]?.scenes.find((s) => s.id === 'S1')?.content;

  it('says it is stored before the project is read again', async () => {
    const before = storedContent();
    let seen: { written: string | undefined; inStore: string | undefined } | undefined;
    const written = vi.fn(() => {
      void appDb.scenes.get('S1').then((scene) => { seen = { written: scene?.content, inStore: storedContent() }; });
    });
    await state().patchScene('S1', { content: 'linked' }, written);
    expect(written).toHaveBeenCalledOnce();
    await vi.waitFor(() => { expect(seen).toEqual({ written: 'linked', inStore: before }); });
    expect(storedContent()).toBe('linked');
  });

  it('says nothing when the write fails', async () => {
    const update = vi.spyOn(appDb.scenes, 'update').mockRejectedValueOnce(new Error('disk full'));
    const written = vi.fn();
    await expect(state().patchScene('S1', { content: 'linked' }, written)).rejects.toThrow('disk full');
    expect(written).not.toHaveBeenCalled();
    update.mockRestore();
  });
});
