// @vitest-environment jsdom
import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../data/records/db';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { BOOK_ID, seedBook } from '../data/records/testSupport';
import { ImportBanner } from './ImportBanner';

async function arrange(provisional: boolean) {
  await seedBook({ Q: { D: ['T1'] } }, 'other');
  await openBook({ P1: { C1: ['S1', 'S2'], C2: ['S3'] } });
  await appDb.projects.update(BOOK_ID, { provisional });
  await act(() => state().load());
}

beforeEach(resetStore);
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('ImportBanner', () => {
  it('shows nothing for a project that is not an import', async () => {
    await arrange(false);
    render(<ImportBanner onImport={() => undefined} />);
    expect(screen.queryByText(/Arranging an import/)).toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('counts the import, opens the arrange dialog by itself and again on "What is this?"', async () => {
    await arrange(true);
    const onImport = vi.fn();
    render(<ImportBanner onImport={onImport} />);
    const bar = screen.getByRole('region', { name: 'Import' });
    expect(bar.textContent).toContain('Arranging an import — 2 chapters, 3 scenes. Not saved yet.');
    const dialog = screen.getByRole('dialog', { name: 'Arrange it, then import' });
    expect(dialog.textContent).toContain('Your manuscript came through as 2 chapters and 3 scenes.');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Start arranging' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'What is this?' }));
    expect(screen.getByRole('dialog', { name: 'Arrange it, then import' })).toBeTruthy();
    await userEvent.click(within(bar).getByRole('button', { name: 'Import' }));
    expect(onImport).toHaveBeenCalledOnce();
  });

  it('names the file and lists what did not come across', async () => {
    await arrange(true);
    act(() => {
      useProjectStore.setState({ importedFrom: 'flood.docx', importWarnings: ['Tables came in as ordinary paragraphs.'] });
    });
    render(<ImportBanner onImport={() => undefined} />);
    const dialog = screen.getByRole('dialog', { name: 'Arrange it, then import' });
    expect(within(dialog).getByText('flood.docx').tagName).toBe('EM');
    const box = within(dialog).getByRole('region', { name: 'Some things did not come across' });
    expect(box.textContent).toContain('Tables came in as ordinary paragraphs.');
  });

  it('discards only once confirmed, then says so', async () => {
    await arrange(true);
    render(<ImportBanner onImport={() => undefined} />);
    await userEvent.click(screen.getByRole('button', { name: 'Start arranging' }));
    await userEvent.click(screen.getByRole('button', { name: 'Discard' }));
    const question = screen.getByRole('dialog', { name: 'Discard this import?' });
    expect(question.textContent).toContain('The 2 chapters, 3 scenes you have arranged here will be gone');
    await userEvent.click(within(question).getByRole('button', { name: 'Cancel' }));
    expect(state().currentProjectId).toBe(BOOK_ID);
    await userEvent.click(screen.getByRole('button', { name: 'Discard' }));
    await userEvent.click(within(screen.getByRole('dialog', { name: 'Discard this import?' })).getByRole('button', { name: 'Confirm' }));
    // The project changes before the other one has loaded; the notice comes after that load.
    await vi.waitFor(() => { expect(state()).toMatchObject({ currentProjectId: 'other', notice: 'Import discarded.' }); });
    expect(await appDb.projects.get(BOOK_ID)).toBeUndefined();
    expect(screen.queryByText(/Arranging an import/)).toBeNull();
  });
});
