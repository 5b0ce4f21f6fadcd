// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { createProject } from '../data/operations/projects';
import { STORAGE_KEYS } from '../data/records/storage';
import { resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { App } from './App';
import { SHOWN_AFTER_MS } from './errors/OpeningGuard';

// A workspace that cannot draw the book titled "Broken", as a malformed
// record once made the real one fail.
vi.mock('./Workspace', () => ({
  Workspace: function Workspace() {
    const title = useProjectStore((s) => s.manuscript?.project.title);
    if (title === 'Broken') throw new Error('cannot draw this book');
    return <main aria-label="Workspace">{title}</main>;
  },
}));
vi.mock('./errors/reportError', () => ({ reportError: vi.fn(), reportText: vi.fn() }));

let ids: Record<string, string> = {};
beforeEach(async () => {
  await resetStore();
  ids = {};
  for (const title of ['Good', 'Broken']) ids[title] = (await createProject(title)).id;
});
afterEach(cleanup);

/** One start of the program: a fresh store over the same database and local storage. */
async function start(): Promise<void> {
  cleanup();
  useProjectStore.setState(useProjectStore.getInitialState(), true);
  render(<App />);
  await vi.waitFor(() => { expect(state().loading).toBe(false); });
}

const listed = () => screen.getAllByRole('button').map((b) => b.textContent).filter((t) => t === 'Good' || t === 'Broken');

describe('a start whose last project cannot be shown', () => {
  it('lands on the start screen with a notice, the project listed, at this start and the next', { timeout: 15_000 }, async () => {
    localStorage.setItem(STORAGE_KEYS.projectId, ids.Broken ?? '');
    await start();
    expect((await screen.findByRole('status')).textContent).toContain('“Broken” could not be opened; it is still listed here.');
    expect(listed().sort()).toEqual(['Broken', 'Good']);
    expect(screen.queryByText('Quillmere has stopped responding')).toBeNull();

    await start();
    expect((await screen.findByRole('status')).textContent).toContain('“Broken” did not open at the last start');
    expect(listed().sort()).toEqual(['Broken', 'Good']);

    // Another book opens from the list, and once it has stayed drawn it opens by itself again.
    fireEvent.click(screen.getByRole('button', { name: 'Good' }));
    await vi.waitFor(() => { expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good'); });
    await act(() => new Promise((resolve) => setTimeout(resolve, SHOWN_AFTER_MS + 50)));
    await start();
    expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good');
  });

  it('does not reopen by itself a project the last start never finished drawing', async () => {
    // The program was killed while the project hung the window.
    localStorage.setItem(STORAGE_KEYS.projectId, ids.Good ?? '');
    localStorage.setItem(STORAGE_KEYS.openingProjectId, ids.Good ?? '');
    await start();
    expect((await screen.findByRole('status')).textContent).toContain('“Good” did not open at the last start, so it was not opened again.');
    expect(state().currentProjectId).toBeUndefined();
    expect(listed().sort()).toEqual(['Broken', 'Good']);
  });

  it('opens again a project that was on screen when the window closed, however soon', async () => {
    localStorage.setItem(STORAGE_KEYS.projectId, ids.Good ?? '');
    await start();
    expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good');
    window.dispatchEvent(new Event('pagehide'));
    await start();
    expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good');
  });

  it('opens at the next start a project opened from a file after one that failed', async () => {
    localStorage.setItem(STORAGE_KEYS.projectId, ids.Broken ?? '');
    await start();
    // As opening a project folder or a backup file does.
    await act(() => state().switchProject(ids.Good ?? ''));
    expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good');
    window.dispatchEvent(new Event('pagehide'));
    await start();
    expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good');
  });

  it('opens the last project as before when it draws', async () => {
    localStorage.setItem(STORAGE_KEYS.projectId, ids.Good ?? '');
    await start();
    expect(screen.getByRole('main', { name: 'Workspace' }).textContent).toBe('Good');
    expect(screen.queryByRole('status')).toBeNull();
  });
});
