// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { NotesPanel } from './NotesPanel';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { Arrival: ['S1'] } });
});
afterEach(cleanup);

const titles = () => state().notes.map((n) => n.title);

describe('NotesPanel', () => {
  it('explains notes while there are none, and selects a new note at once', async () => {
    render(<NotesPanel />);
    expect(screen.getByText(/Notes hold anything that is not the book/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'New note' }));
    await waitFor(() => { expect(state().notes).toHaveLength(1); });
    expect(state().selectedNoteId).toBe(state().notes[0]?.id);
    expect(screen.queryByText(/Notes hold anything/)).toBeNull();
  });

  it('renames on leaving the title and selects the note on focus', async () => {
    await act(() => state().addNote());
    await act(() => state().addNote());
    render(<NotesPanel />);
    const [first] = screen.getAllByRole('textbox', { name: 'Note title' });
    fireEvent.focus(first as HTMLElement);
    expect(state().selectedNoteId).toBe(state().notes[0]?.id);
    fireEvent.change(first as HTMLElement, { target: { value: 'Ships' } });
    fireEvent.blur(first as HTMLElement);
    await waitFor(() => { expect(titles()).toEqual(['Ships', 'New note']); });
  });

  it('deletes only after the question is confirmed', async () => {
    await act(() => state().addNote());
    render(<NotesPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Delete note' }));
    expect(screen.getByRole('dialog', { name: 'Delete this note?' }).textContent).toContain(
      '"New note" and its contents will be removed.',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(state().notes).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Delete note' }));
    fireEvent.click(screen.getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(state().notes).toHaveLength(0); });
  });
});
