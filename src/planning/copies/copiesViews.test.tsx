// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../../data/records/db';
import type { Snapshot } from '../../data/records/records';
import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { BOOK_ID, storedDoc } from '../../data/records/testSupport';
import { CopiesPanel } from './CopiesPanel';
import { useCopyCount } from './useCopyCount';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { One: ['S1', 'S2'] } });
  await appDb.scenes.update('S1', { content: storedDoc('one two three four') });
  await state().load();
  act(() => { state().selectScene('S1'); });
});
afterEach(cleanup);

function copy(id: string, auto: boolean, takenAt: number, extra: Partial<Snapshot> = {}): Snapshot {
  return {
    id, projectId: BOOK_ID, targetId: 'S1', targetKind: 'scene', targetTitle: 'S1', label: id, auto,
    content: storedDoc('one two'), wordCount: 2, takenAt, ...extra,
  };
}
const labels = async () => (await screen.findAllByRole('button', { name: /^(k|a)\d|Before restoring/ })).map((b) => b.textContent);
const button = (name: string) => screen.getByRole('button', { name });

describe('CopiesPanel', () => {
  it('says what to do without a document, and explains an empty list', async () => {
    act(() => { state().selectScene('missing'); });
    const { unmount } = render(<CopiesPanel />);
    expect(screen.getByText('Open a scene, a page or a note to keep a copy of it.')).toBeTruthy();
    unmount();
    act(() => { state().selectScene('S2'); });
    render(<CopiesPanel />);
    expect(await screen.findByText(/Nothing kept yet/)).toBeTruthy();
    expect(screen.getByText('No copies kept yet')).toBeTruthy();
  });

  it('hides five kept copies behind a toggle and lists all seven once asked', async () => {
    await appDb.snapshots.bulkAdd([
      copy('k1', false, 7), copy('a1', true, 6), copy('k2', false, 5), copy('k3', false, 4), copy('a2', true, 3), copy('k4', false, 2), copy('k5', false, 1),
    ]);
    render(<CopiesPanel />);
    expect(await labels()).toEqual(['a1', 'a2']);
    expect(screen.getByText('7 copies kept')).toBeTruthy();
    fireEvent.click(button('Show 5 kept copies'));
    expect(await labels()).toEqual(['k1', 'a1', 'k2', 'k3', 'a2', 'k4', 'k5']);
    fireEvent.click(button('Hide kept copies'));
    expect(await labels()).toEqual(['a1', 'a2']);
  });

  it('restores after asking, keeping a "Before restoring" copy of the present text', async () => {
    await appDb.snapshots.bulkAdd([copy('k1', false, 1, { targetTitle: 'Old title' })]);
    render(<CopiesPanel />);
    expect(await screen.findByText('kept as “Old title”')).toBeTruthy();
    expect(screen.getByText(/2 words · 2 added since/)).toBeTruthy();
    fireEvent.click(button('Restore this copy'));
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Restore this copy?' })).getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(state().notice).toBe('Restored. The version you replaced was kept.'); });
    expect(screen.getByText('2 copies kept')).toBeTruthy();
    expect(await labels()).toEqual(['Before restoring', 'k1']);
    expect(screen.getAllByText(/unchanged since/)).toHaveLength(1);
  });

  it('renames on leaving the label, keeps it on Escape, and deletes after asking', async () => {
    await appDb.snapshots.bulkAdd([copy('k1', false, 1, { label: '' })]);
    render(<CopiesPanel />);
    fireEvent.click(await screen.findByRole('button', { name: 'Add a label' }));
    const field = screen.getByRole('textbox', { name: 'Snapshot label' });
    fireEvent.change(field, { target: { value: 'Draft two' } });
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(button('Add a label')).toBeTruthy();
    fireEvent.click(button('Add a label'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Snapshot label' }), { target: { value: '  Draft two ' } });
    fireEvent.keyDown(screen.getByRole('textbox', { name: 'Snapshot label' }), { key: 'Enter' });
    expect(await screen.findByRole('button', { name: 'Draft two' })).toBeTruthy();
    expect((await appDb.snapshots.get('k1'))?.label).toBe('Draft two');
    fireEvent.click(button('Delete this copy'));
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Delete this copy?' })).getByRole('button', { name: 'Confirm' }));
    expect(await screen.findByText(/Nothing kept yet/)).toBeTruthy();
  });
});

describe('useCopyCount', () => {
  function Count({ target }: { target: string | undefined }) {
    const dirty = false;
    return <p>{useCopyCount(target, dirty)}</p>;
  }

  it('follows copies kept while dirty stays the same, and the target', async () => {
    const { container, rerender } = render(<Count target="S1" />);
    await waitFor(() => { expect(container.textContent).toBe('0'); });
    await act(() => state().takeSnapshot());
    await act(() => state().takeSnapshot());
    await waitFor(() => { expect(container.textContent).toBe('2'); });
    rerender(<Count target="S2" />);
    expect(container.textContent).toBe('0');
    rerender(<Count target={undefined} />);
    expect(container.textContent).toBe('0');
  });
});
