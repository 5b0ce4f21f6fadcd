// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { memoryShell } from '../data/folders/memoryShell';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { AUTOSAVE_INTERVAL_MS, useDesktopAutosave } from './useDesktopAutosave';

const FOLDER = '/books/Storm.novel';

describe('the desktop autosave', () => {
  beforeEach(async () => {
    await resetStore();
    memoryShell.reset();
    await openBook({ P: { C: ['S1'] } });
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  });
  afterEach(() => { vi.useRealTimers(); });

  // One interval, then long enough for a write it started to have landed.
  const tick = async () => {
    await act(async () => { await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS); });
    await new Promise((resolve) => setTimeout(resolve, 50));
  };

  it('writes the folder every two minutes only while there are changes and a folder', async () => {
    renderHook(useDesktopAutosave);
    state().markDirty();
    await tick();
    expect(memoryShell.files.size).toBe(0); // no folder yet
    state().markSaved(FOLDER);
    await tick();
    expect(memoryShell.files.size).toBe(0); // nothing changed
    await state().renameScene('S1', 'Fog');
    await act(async () => { await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS); });
    await vi.waitFor(() => { expect(memoryShell.files.has(`${FOLDER}/project.json`)).toBe(true); });
    await vi.waitFor(() => { expect(state().dirty).toBe(false); });
  });

  it('does nothing outside the desktop shell', async () => {
    memoryShell.desktop = false;
    renderHook(useDesktopAutosave);
    state().markSaved(FOLDER);
    state().markDirty();
    await tick();
    expect(state().dirty).toBe(true);
    expect(memoryShell.files.size).toBe(0);
  });
});
