// @vitest-environment jsdom
import { act, cleanup, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { rememberProjectFolder } from '../data/folders/projectPaths';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { BOOK_ID } from '../data/records/testSupport';
import { installFakeShell, type FakeShell } from '../shell/fakeShell';
import { registerPendingSave } from '../data/folders/pendingSaves';
import { loadOpeningProjectId, saveOpeningProjectId } from '../data/records/storePreferences';
import { useCloseRequest } from './useCloseRequest';
import { useFocusMode } from './useFocusMode';
import { NOTICE_MS, useNoticeExpiry } from './useNoticeExpiry';
import { useFolderRecheck } from './useFolderRecheck';
import { useProjectFolderCheck } from './useProjectFolderCheck';
import { Modal } from '../ui/widgets/Modal';

afterEach(cleanup);

describe('notices', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    useProjectStore.setState(useProjectStore.getInitialState(), true);
  });
  afterEach(() => { vi.useRealTimers(); });

  const notice = () => state().notice;
  const at = (ms: number) => { act(() => { vi.advanceTimersByTime(ms); }); };

  it('keeps a replacing notice for 7 s from the replacement', () => {
    renderHook(useNoticeExpiry);
    act(() => { state().setNotice('Saved Salt'); });
    at(5000);
    act(() => { state().setNotice('Undid renaming a scene'); });
    at(NOTICE_MS - 1);
    expect(notice()).toBe('Undid renaming a scene');
    at(1);
    expect(notice()).toBeUndefined();
  });

  it('does not restart the time when the same text is set again', () => {
    renderHook(useNoticeExpiry);
    act(() => { state().setNotice('No changes to save.'); });
    at(4000);
    act(() => { state().setNotice('No changes to save.'); });
    at(NOTICE_MS - 4000);
    expect(notice()).toBeUndefined();
  });
});

describe('focus mode', () => {
  beforeEach(() => {
    useProjectStore.setState(useProjectStore.getInitialState(), true);
  });

  it('lets an open dialog take the first Escape and leaves focus mode on the second', async () => {
    const user = userEvent.setup();
    function Frame() {
      useFocusMode();
      const [open, setOpen] = useState(true);
      return open ? <Modal title="Start a sprint" onClose={() => { setOpen(false); }} /> : null;
    }
    act(() => { state().setFocusMode(true); });
    render(<Frame />);
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(state().focusMode).toBe(true);
    await user.keyboard('{Escape}');
    expect(state().focusMode).toBe(false);
  });
});

// The desktop shell, answering the calls these hooks make.
let active: FakeShell | undefined;

function desktop(overrides: Record<string, (args: Record<string, unknown>) => unknown> = {}): FakeShell {
  active = installFakeShell({
    'plugin:event|listen': () => 7,
    'plugin:event|unlisten': () => null,
    'plugin:window|destroy': () => null,
    'plugin:fs|exists': () => true,
    'plugin:fs|read_dir': () => [],
    ...overrides,
  });
  return active;
}

function uninstallDesktop(): void {
  cleanup();
  active?.uninstall();
  active = undefined;
}

describe('close requests in the desktop program', () => {
  beforeEach(async () => {
    await resetStore();
    await openBook({ p1: { c1: ['s1'] } });
  });
  afterEach(uninstallDesktop);

  async function requestClose(shell: FakeShell, onAsk: () => void) {
    renderHook(() => { useCloseRequest(onAsk); });
    await waitFor(() => { expect(shell.callsOf('plugin:event|listen')).toHaveLength(1); });
    const handler = shell.callsOf('plugin:event|listen')[0]?.args.handler as { __channel: number };
    shell.sendOnChannel(handler.__channel, { event: 'close-requested', id: 7, payload: null });
  }

  it('closes a clean project at once', async () => {
    const shell = desktop();
    const ask = vi.fn();
    useProjectStore.setState({ dirty: false });
    await requestClose(shell, ask);
    await waitFor(() => { expect(shell.callsOf('plugin:window|destroy')).toHaveLength(1); });
    expect(ask).not.toHaveBeenCalled();
  });

  it.each([
    ['closes at once', false],
    ['asks first', true],
  ])('counts the project on screen as shown when the window %s', async (_, dirty) => {
    const shell = desktop();
    const ask = vi.fn();
    useProjectStore.setState({ dirty });
    // Closed a moment after the start opened it: the page may get no pagehide.
    saveOpeningProjectId(BOOK_ID);
    await requestClose(shell, ask);
    await waitFor(() => {
      if (dirty) expect(ask).toHaveBeenCalledOnce();
      else expect(shell.callsOf('plugin:window|destroy')).toHaveLength(1);
    });
    expect(loadOpeningProjectId()).toBeUndefined();
  });

  it('stores a pending write first and then asks, since the project now has unsaved work', async () => {
    const shell = desktop();
    const ask = vi.fn();
    useProjectStore.setState({ dirty: false });
    const remove = registerPendingSave(() => { state().markDirty(); });
    await requestClose(shell, ask);
    await waitFor(() => { expect(ask).toHaveBeenCalledOnce(); });
    remove();
    expect(shell.callsOf('plugin:window|destroy')).toHaveLength(0);
  });

  it('keeps the window open and says so when a pending write fails', async () => {
    const shell = desktop();
    const ask = vi.fn();
    useProjectStore.setState({ dirty: false });
    const remove = registerPendingSave(() => Promise.reject(new Error('disk full')));
    await requestClose(shell, ask);
    await waitFor(() => { expect(ask).toHaveBeenCalledOnce(); });
    remove();
    expect(state().notice).toBe('A change could not be stored. Error: disk full');
    expect(shell.callsOf('plugin:window|destroy')).toHaveLength(0);
  });
});

describe('the project folder on a project switch', () => {
  beforeEach(async () => {
    await resetStore();
    await openBook({ p1: { c1: ['s1'] } });
  });
  afterEach(uninstallDesktop);

  it('opens a project whose folder has gone without a folder, unsaved, and asks about it', async () => {
    desktop({ 'plugin:fs|exists': () => false });
    rememberProjectFolder(BOOK_ID, '/home/ann/Salt.novel');
    renderHook(() => { useProjectFolderCheck(); });
    await waitFor(() => { expect(state().missingFolder).toBe('/home/ann/Salt.novel'); });
    expect(state()).toMatchObject({ filePath: undefined, dirty: true });
  });

  it('keeps a gone folder gone when the project\'s records are read after the check has answered', async () => {
    desktop({ 'plugin:fs|exists': () => false });
    rememberProjectFolder(BOOK_ID, '/home/ann/Salt.novel');
    // As in a switch: the project is named before its records are read.
    useProjectStore.setState({ bookSeededFor: undefined });
    renderHook(() => { useProjectFolderCheck(); });
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(state().missingFolder).toBeUndefined();
    await act(() => state().load());
    await waitFor(() => { expect(state().missingFolder).toBe('/home/ann/Salt.novel'); });
    expect(state()).toMatchObject({ filePath: undefined, dirty: true });
  });

  it('takes the remembered folder and clears unsaved changes of the project before', async () => {
    const shell = desktop();
    rememberProjectFolder(BOOK_ID, '/home/ann/Salt.novel');
    useProjectStore.setState({ dirty: true, missingFolder: '/home/ann/Pepper.novel' });
    renderHook(() => { useProjectFolderCheck(); });
    expect(state()).toMatchObject({ filePath: '/home/ann/Salt.novel', dirty: false, missingFolder: undefined });
    await waitFor(() => { expect(shell.callsOf('plugin:fs|exists')).toHaveLength(1); });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(state().missingFolder).toBeUndefined();
  });
});

describe('the project folder when the window comes back', () => {
  beforeEach(async () => {
    await resetStore();
    await openBook({ p1: { c1: ['s1'] } });
    rememberProjectFolder(BOOK_ID, '/home/ann/Salt.novel');
    useProjectStore.setState({ filePath: '/home/ann/Salt.novel', dirty: false, lastSavedAt: Date.now() });
  });
  afterEach(uninstallDesktop);

  it.each([
    ['focused again', () => { window.dispatchEvent(new FocusEvent('focus')); }],
    ['shown again', () => { document.dispatchEvent(new Event('visibilitychange')); }],
  ])('looks at the folder when %s, and finds it gone or back', async (_, comeBack) => {
    let there = false;
    desktop({ 'plugin:fs|exists': () => there });
    renderHook(useFolderRecheck);
    act(comeBack);
    await waitFor(() => { expect(state()).toMatchObject({ filePath: undefined, dirty: true, missingFolder: '/home/ann/Salt.novel' }); });
    there = true;
    act(comeBack);
    await waitFor(() => { expect(state()).toMatchObject({ filePath: '/home/ann/Salt.novel', dirty: false, missingFolder: undefined }); });
  });
});
