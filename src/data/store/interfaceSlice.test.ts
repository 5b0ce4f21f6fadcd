import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../records/db';
import { STORAGE_KEYS } from '../records/storage';
import { storedDoc } from '../records/testSupport';
import { COPIES_TAB_ID, type InspectorTab } from './storeTypes';
import { openBook, resetStore, state } from './storeTestSupport';
import { closeCopiesTab, useProjectStore } from './useProjectStore';

beforeEach(resetStore);
afterEach(() => {
  vi.unstubAllGlobals();
});

const tab = (id: string): InspectorTab => ({ id, label: id, kind: 'progress' });
const scene: InspectorTab = { id: 'scene', label: 'Scene', kind: 'scene' };

describe('inspector tabs', () => {
  it.each<[string, string[], string, string, string[], string]>([
    ['the Scene tab never closes', ['scene', 'a'], 'a', 'scene', ['scene', 'a'], 'a'],
    ['closing the shown middle tab shows the one now in its place', ['scene', 'a', 'b'], 'a', 'a', ['scene', 'b'], 'b'],
    ['closing the shown last tab shows the one before it', ['scene', 'a', 'b'], 'b', 'b', ['scene', 'a'], 'a'],
    ['closing a hidden tab keeps the shown one', ['scene', 'a', 'b'], 'b', 'a', ['scene', 'b'], 'b'],
    ['closing an unknown tab changes nothing', ['scene', 'a'], 'a', 'zzz', ['scene', 'a'], 'a'],
  ])('%s', (_, open, shown, closed, left, nowShown) => {
    useProjectStore.setState({ tabs: open.map((id) => (id === 'scene' ? scene : tab(id))), activeTabId: shown });
    state().closeTab(closed);
    expect(state().tabs.map((t) => t.id)).toEqual(left);
    expect(state().activeTabId).toBe(nowShown);
  });

  it('opens a tab once and shows it', () => {
    state().openTab(tab('a'));
    state().selectTab('scene');
    state().openTab({ ...tab('a'), label: 'again' });
    expect(state().tabs.map((t) => t.label)).toEqual(['Scene', 'a']);
    expect(state().activeTabId).toBe('a');
  });

  it('closes the Copies tab when another document is chosen', async () => {
    await openBook({ P: { C: ['S1', 'S2'] } });
    state().openTab({ id: COPIES_TAB_ID, label: 'Copies', kind: 'copies' });
    state().selectScene('S2');
    expect(state()).toMatchObject({ tabs: [scene], activeTabId: 'scene', selectedSceneId: 'S2' });
    state().openTab({ id: COPIES_TAB_ID, label: 'Copies', kind: 'copies' });
    state().openTab(tab('a'));
    closeCopiesTab();
    expect(state()).toMatchObject({ tabs: [scene, tab('a')], activeTabId: 'a' });
  });
});

describe('selection', () => {
  it('unfolds the chapter of a chosen scene and remembers the folds', async () => {
    await openBook({ P: { C1: ['S1'], C2: ['S2'] } });
    state().toggleChapterCollapsed('C1');
    state().toggleChapterCollapsed('C2');
    state().selectMatter('M');
    state().selectScene('S2');
    expect([...state().collapsedChapters]).toEqual(['C1']);
    expect(state().selectedMatterId).toBeUndefined();
    expect(JSON.parse(localStorage.getItem(STORAGE_KEYS.collapsedChapters) ?? '')).toEqual(['C1']);
  });

  it('focuses a match, asking afresh each time', async () => {
    await openBook({ P: { C: ['S1', 'S2'] } });
    state().selectMatter('M');
    state().focusMatch('S2', 3);
    const first = state().activeMatch;
    expect(state()).toMatchObject({ selectedSceneId: 'S2', selectedMatterId: undefined, activeMatch: { documentId: 'S2', index: 3 } });
    state().setSearchQuery('wolf');
    expect(state().activeMatch).toBeUndefined();
    state().focusMatch('S2', 3);
    expect(state().activeMatch).not.toBe(first);
  });
});

describe('copies', () => {
  it('keeps a copy of the current document and restores one, keeping the replaced text', async () => {
    await openBook({ P: { C: ['S1', 'S2'] } });
    await state().patchScene('S1', { content: storedDoc('First draft'), wordCount: 2 });
    await state().takeSnapshot();
    expect(state().notice).toBe('Snapshot kept.');
    const [copy] = await appDb.snapshots.toArray();
    await state().patchScene('S1', { content: storedDoc('Second draft here'), wordCount: 3 });
    state().selectScene('S2');
    await state().restoreSnapshot(copy?.id ?? '');
    expect((await appDb.scenes.get('S2'))?.content).toBe('');
    state().selectScene('S1');
    await state().restoreSnapshot(copy?.id ?? '');
    expect(await appDb.scenes.get('S1')).toMatchObject({ content: storedDoc('First draft'), wordCount: 2 });
    expect(state().notice).toBe('Restored. The version you replaced was kept.');
    const kept = await appDb.snapshots.where('targetId').equals('S1').toArray();
    expect(kept.map((s) => [s.label, s.content]).sort()).toEqual([
      ['Before restoring', storedDoc('Second draft here')],
      ['Copy 1', storedDoc('First draft')],
    ]);
  });
});

describe('sprints', () => {
  it('starts with the manuscript total and ends when stopped or finished', async () => {
    await openBook({ P: { C: ['S1'] } });
    await state().patchScene('S1', { wordCount: 120 });
    state().startSprint(25, 500);
    const sprint = state().sprint;
    expect(sprint).toMatchObject({ minutes: 25, goal: 500, startWords: 120, endedAt: undefined });
    state().finishSprint();
    expect(state().sprint?.endedAt).toBe((sprint?.startedAt ?? 0) + 25 * 60_000);
    state().stopSprint();
    expect(state().sprint?.endedAt).toBe((sprint?.startedAt ?? 0) + 25 * 60_000);
    state().clearSprint();
    expect(state().sprint).toBeUndefined();
  });
});
