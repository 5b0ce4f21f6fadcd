// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { findScene } from '../../data/operations/selectors';
import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { useProjectStore } from '../../data/store/useProjectStore';
import type { SceneFieldDef } from '../../data/records/records';
import { SceneFieldsEditor } from './SceneFieldsEditor';
import { SceneFieldsSection } from './SceneFieldsSection';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { One: ['S1', 'S2'] } });
});
afterEach(cleanup);

const scene = (id: string) => findScene(state().manuscript, id) ?? never();
const defs = () => state().manuscript?.project.sceneFields ?? [];
const button = (name: string) => screen.getByRole('button', { name });

function Section() {
  const current = useProjectStore((s) => findScene(s.manuscript, 'S1'));
  return current ? <SceneFieldsSection scene={current} /> : null;
}

async function addField(name: string, type: string, fill: () => void) {
  fireEvent.click(button('Add a field'));
  const dialog = screen.getByRole('dialog', { name: 'Add a field' });
  fireEvent.change(within(dialog).getByPlaceholderText('Story day'), { target: { value: name } });
  fireEvent.click(within(dialog).getByRole('button', { name: type }));
  fill();
  fireEvent.click(within(dialog).getByRole('button', { name: 'Add field' }));
  await waitFor(() => { expect(screen.queryByRole('dialog')).toBeNull(); });
}

describe('adding a field', () => {
  it('stores the trimmed choices of a list and sets the first for this scene', async () => {
    render(<Section />);
    await addField('Thread', 'List', () => {
      fireEvent.change(screen.getByRole('textbox', { name: 'Choices for this field' }), { target: { value: 'A\n\n  B  ' } });
    });
    await waitFor(() => { expect(defs()[0]).toMatchObject({ label: 'Thread', type: 'list', options: ['A', 'B'] }); });
    await waitFor(() => { expect(scene('S1').fields).toEqual({ [defs()[0]?.id ?? '']: 'A' }); });
  });

  it.each([
    ['an unticked tick box', 'Tick box', () => undefined],
    ['an empty text', 'Text', () => undefined],
  ])('stores only the definition for %s', async (_name, type, fill) => {
    render(<Section />);
    await addField('Read aloud', type, fill);
    await waitFor(() => { expect(defs()).toHaveLength(1); });
    expect(scene('S1').fields).toBeUndefined();
  });

  it('keeps the dialog open with a message while the name is blank', () => {
    render(<Section />);
    fireEvent.click(button('Add a field'));
    const name = screen.getByPlaceholderText('Story day');
    fireEvent.change(name, { target: { value: '   ' } });
    fireEvent.keyDown(name, { key: 'Enter' });
    expect(screen.getByText('Give the field a name first.')).toBeTruthy();
    fireEvent.change(name, { target: { value: 'Day' } });
    expect(screen.queryByText('Give the field a name first.')).toBeNull();
    expect(defs()).toEqual([]);
  });
});

describe('filling in fields', () => {
  beforeEach(async () => {
    await state().saveSceneFieldDef({ id: 'thread', label: 'Thread', type: 'list', options: ['B plot'] });
    await state().saveSceneFieldDef({ id: 'read', label: 'Read aloud', type: 'checkbox' });
    await state().setSceneField('S2', 'thread', 'A plot');
  });

  it('offers declared and used choices, and unticking removes the value', async () => {
    render(<Section />);
    const list = screen.getByRole('combobox', { name: 'Thread' });
    expect(within(list).getAllByRole('option').map((o) => o.textContent)).toEqual(['—', 'A plot', 'B plot']);
    fireEvent.change(list, { target: { value: 'B plot' } });
    await waitFor(() => { expect(scene('S1').fields).toEqual({ thread: 'B plot' }); });
    fireEvent.click(screen.getByRole('checkbox', { name: 'Read aloud' }));
    await waitFor(() => { expect(scene('S1').fields).toEqual({ thread: 'B plot', read: 'yes' }); });
    expect(screen.getByRole<HTMLInputElement>('checkbox', { name: 'Read aloud' }).checked).toBe(true);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Read aloud' }));
    await waitFor(() => { expect(scene('S1').fields).toEqual({ thread: 'B plot' }); });
  });
});

describe('SceneFieldsEditor', () => {
  const thread: SceneFieldDef = { id: 'thread', label: 'Thread', type: 'list', options: ['A plot'] };
  beforeEach(async () => {
    await state().saveSceneFieldDef(thread);
    await state().setSceneField('S1', 'thread', 'A plot');
  });

  it('renames to "Untitled field" when the name is left blank', async () => {
    render(<SceneFieldsEditor />);
    const name = screen.getByRole('textbox', { name: 'Field name' });
    fireEvent.change(name, { target: { value: '  ' } });
    expect(defs()[0]?.label).toBe('Thread');
    fireEvent.blur(name);
    await waitFor(() => { expect(defs()[0]?.label).toBe('Untitled field'); });
  });

  it('asks before a type change, and a list made text loses its choices but not the values', async () => {
    render(<SceneFieldsEditor />);
    const type = screen.getByRole('combobox', { name: 'Field type' });
    fireEvent.change(type, { target: { value: 'checkbox' } });
    expect(screen.getByRole('dialog', { name: 'Change “Thread” to a tick box?' })).toBeTruthy();
    fireEvent.click(button('Cancel'));
    expect((type as HTMLSelectElement).value).toBe('list');
    fireEvent.change(type, { target: { value: 'text' } });
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Change “Thread” to text?' })).getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(defs()[0]).toEqual({ id: 'thread', label: 'Thread', type: 'text' }); });
    expect(scene('S1').fields).toEqual({ thread: 'A plot' });
  });

  // An edit made right after another, before the first one's reload: both stay.
  it.each([
    ['a rename, then a type change', { label: 'Story thread', type: 'text' }, () => {
      const name = screen.getByRole('textbox', { name: 'Field name' });
      fireEvent.change(name, { target: { value: 'Story thread' } });
      fireEvent.blur(name);
      fireEvent.change(screen.getByRole('combobox', { name: 'Field type' }), { target: { value: 'text' } });
      fireEvent.click(within(screen.getByRole('dialog', { name: 'Change “Story thread” to text?' })).getByRole('button', { name: 'Confirm' }));
    }],
    ['new choices, then a rename', { label: 'Story thread', type: 'list', options: ['A plot', 'B plot'] }, () => {
      const box = screen.getByPlaceholderText(/A plot/);
      fireEvent.change(box, { target: { value: 'A plot\nB plot' } });
      fireEvent.blur(box);
      const name = screen.getByRole('textbox', { name: 'Field name' });
      fireEvent.change(name, { target: { value: 'Story thread' } });
      fireEvent.blur(name);
    }],
  ])('keeps both edits of %s', async (_name, expected, edit) => {
    render(<SceneFieldsEditor />);
    edit();
    await waitFor(() => { expect(defs()[0]).toEqual({ id: 'thread', ...expected }); });
    await waitFor(() => { expect(screen.getByRole<HTMLInputElement>('textbox', { name: 'Field name' }).value).toBe('Story thread'); });
  });

  it('stores edited choices on leaving the box, and deletes a field from every scene', async () => {
    render(<SceneFieldsEditor />);
    const box = screen.getByPlaceholderText(/A plot/);
    fireEvent.change(box, { target: { value: 'A plot\n\n C plot ' } });
    fireEvent.blur(box);
    await waitFor(() => { expect(defs()[0]?.options).toEqual(['A plot', 'C plot']); });
    fireEvent.click(button('Delete Thread'));
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Delete “Thread”?' })).getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(defs()).toEqual([]); });
    expect(scene('S1').fields).toBeUndefined();
    expect(screen.getByText(/None yet/)).toBeTruthy();
  });
});

function never(): never {
  throw new Error('missing scene');
}
