// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../data/records/db';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { entityRecord, mention, required, storedDoc, text } from '../data/records/testSupport';
import { EntityView } from './EntityView';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1', 'S2'] } });
  await state().addEntity('character');
  await state().patchEntity(required(state().selectedEntityId), { name: 'Ann' });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const ann = () => required(state().entities.find((e) => e.name === 'Ann'));

describe('the entry page', () => {
  it('keeps every character typed quickly into two fields in turn', async () => {
    const user = userEvent.setup();
    render(<EntityView type="character" />);
    await user.type(screen.getByLabelText('Age'), '42');
    await user.type(screen.getByLabelText('Occupation'), 'Sailor');
    await user.type(screen.getByLabelText('Age'), ' years');
    await waitFor(async () => {
      const fields = (await appDb.entities.get(ann().id))?.fields ?? [];
      expect(fields.filter((f) => f.value !== '').map((f) => [f.label, f.value])).toEqual([
        ['Age', '42 years'],
        ['Occupation', 'Sailor'],
      ]);
    });
    expect(screen.getByLabelText('Age')).toHaveValue('42 years');
  });

  it('removes a field at once, and the section with its last field', async () => {
    const user = userEvent.setup();
    render(<EntityView type="character" />);
    expect(screen.getByRole('region', { name: 'Appearance' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Remove Build' }));
    await user.click(screen.getByRole('button', { name: 'Remove Notable feature' }));
    await waitFor(() => { expect(screen.queryByRole('region', { name: 'Appearance' })).not.toBeInTheDocument(); });
    await waitFor(() => { expect(ann().fields.map((f) => f.label)).toEqual(['Age', 'Occupation']); });
  });

  it('adds a section only when both prompts are answered', async () => {
    const user = userEvent.setup();
    render(<EntityView type="character" />);
    await user.click(screen.getByRole('button', { name: 'Add section' }));
    await user.type(screen.getByRole('textbox', { name: 'New section' }), ' Past {Enter}');
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(ann().fields).toHaveLength(4);
    await user.click(screen.getByRole('button', { name: 'Add section' }));
    await user.type(screen.getByRole('textbox', { name: 'New section' }), 'Past{Enter}');
    await user.type(screen.getByRole('textbox', { name: 'First field in Past' }), 'Birthplace{Enter}');
    expect(await screen.findByRole('region', { name: 'Past' })).toHaveTextContent('Birthplace');
  });

  it('offers no relationship while the entry is alone, and says none', () => {
    render(<EntityView type="character" />);
    expect(screen.getByRole('button', { name: 'Create another entry first' })).toBeDisabled();
    expect(screen.getByText('Nobody yet.')).toBeInTheDocument();
    expect(screen.getByText('none')).toBeInTheDocument();
    expect(screen.getByText('AN')).toBeInTheDocument();
  });

  it.each<[string, number, string, string]>([
    ['no mentions', 0, '"Ann" will be removed. No linked text will change.', 'Deleted.'],
    ['one mention', 1, 'its 1 linked mention will be unlinked', 'Deleted and unlinked in 1 scene.'],
    ['three mentions', 3, 'its 3 linked mentions will be unlinked', 'Deleted and unlinked in 2 scenes.'],
  ])('asks before deleting an entry with %s, then says what changed', async (_, mentions, question, notice) => {
    const id = ann().id;
    const linked = [text('Ann', mention(id))];
    if (mentions >= 1) await appDb.scenes.update('S1', { content: storedDoc(linked, mentions === 3 ? linked : 'x') });
    if (mentions === 3) await appDb.scenes.update('S2', { content: storedDoc(linked) });
    await state().load();
    const user = userEvent.setup();
    render(<EntityView type="character" />);
    await user.click(screen.getByRole('button', { name: 'Delete' }));
    const dialog = await screen.findByRole('dialog', { name: 'Delete this entry?' });
    await waitFor(() => { expect(dialog).toHaveTextContent(question); });
    await user.click(within(dialog).getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(state().notice).toBe(notice); });
    expect(state().entities).toEqual([]);
    expect(screen.getByText('Select a character on the left, or create one.')).toBeInTheDocument();
  });

  it('shows the hint on another kind’s rail', () => {
    render(<EntityView type="location" />);
    expect(screen.getByText('Select a location on the left, or create one.')).toBeInTheDocument();
  });
});

describe('relationships', () => {
  beforeEach(async () => {
    await appDb.entities.add(entityRecord('ben', 'Ben'));
    await appDb.entities.add(entityRecord('port', 'Port Ash', [], { type: 'location' }));
    await state().load();
  });

  it('adds one with its inverse, mirrored on the other page, and refuses a second', async () => {
    const user = userEvent.setup();
    const { unmount } = render(<EntityView type="character" />);
    await user.click(screen.getByRole('button', { name: 'Add relationship' }));
    const dialog = screen.getByRole('dialog', { name: 'Add relationship' });
    await user.selectOptions(within(dialog).getByRole('combobox', { name: 'Who' }), 'Ben');
    expect(within(dialog).getByRole('checkbox', { name: 'Reads the same way from both sides' })).not.toBeChecked();
    await user.type(within(dialog).getByRole('textbox', { name: 'Ben is Ann’s' }), 'husband');
    await user.type(within(dialog).getByRole('textbox', { name: 'Ann is Ben’s' }), 'wife{Enter}');
    await waitFor(() => { expect(state().notice).toBe('Linked Ann and Ben.'); });
    expect(screen.getByRole('region', { name: 'Relationships' })).toHaveTextContent('Benhusband');
    unmount();
    state().selectEntity('ben');
    render(<EntityView type="character" />);
    expect(screen.getByRole('region', { name: 'Relationships' })).toHaveTextContent('Annwife');
    await user.click(screen.getByRole('button', { name: 'Add relationship' }));
    await user.selectOptions(screen.getByRole('combobox', { name: 'Who' }), 'Ann');
    expect(screen.getByText(/These two are already related/)).toBeInTheDocument();
    await user.type(screen.getByRole('textbox', { name: 'Ann is Ben’s' }), 'rival{Enter}');
    expect(within(screen.getByRole('dialog')).getByRole('button', { name: 'Add' })).toBeDisabled();
    expect(ann().relationships).toHaveLength(1);
    expect(required(state().entities.find((e) => e.id === 'ben')).relationships).toEqual([]);
  });

  it('ticks "both ways" for a place and offers the place labels, storing the label twice', async () => {
    const user = userEvent.setup();
    render(<EntityView type="character" />);
    await user.click(screen.getByRole('button', { name: 'Add relationship' }));
    await user.selectOptions(screen.getByRole('combobox', { name: 'Who' }), 'Port Ash');
    expect(screen.getByRole('checkbox', { name: 'Reads the same way from both sides' })).toBeChecked();
    await user.click(screen.getByRole('button', { name: 'Hometown' }));
    expect(screen.getByText('Shown as Port Ash — hometown on Ann’s sheet, and Ann — hometown on theirs.')).toBeInTheDocument();
    await user.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Add' }));
    await waitFor(() => { expect(ann().relationships).toMatchObject([{ targetId: 'port', label: 'hometown', inverseLabel: 'hometown' }]); });
    await user.click(screen.getByRole('button', { name: 'Edit relationship' }));
    expect(screen.getByRole('checkbox', { name: 'Reads the same way from both sides' })).toBeChecked();
  });
});
