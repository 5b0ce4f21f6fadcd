// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../../data/records/db';
import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { CorkboardView } from './CorkboardView';
import { OutlineView } from './OutlineView';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { Arrival: ['S1', 'S2', 'S3'], Storm: ['S4'], Empty: [] } });
  const scenes: [string, string, string, number][] = [
    ['S1', 'Mara', 'Day 10', 1200], ['S2', 'mara', '', 30], ['S3', 'Tom', 'Day 2', 5], ['S4', '', 'Day 1', 7],
  ];
  for (const [id, pov, day, wordCount] of scenes) {
    await appDb.scenes.update(id, { pov, wordCount, ...(day === '' ? {} : { fields: { day } }) });
  }
  await state().patchProject({ sceneFields: [{ id: 'day', label: 'Day', type: 'text' }] });
});
afterEach(cleanup);

const filterBy = (field: string, value: string) => {
  fireEvent.change(screen.getByRole('combobox', { name: 'Field to filter by' }), { target: { value: field } });
  fireEvent.change(screen.getByRole('combobox', { name: 'Value to filter by' }), { target: { value } });
};
const options = (name: string) =>
  within(screen.getByRole('combobox', { name })).getAllByRole('option').map((o) => o.textContent);

describe('CorkboardView', () => {
  it('shows a card per scene by chapter, an empty chapter as a drop place, and selects on click', () => {
    render(<CorkboardView />);
    expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual(['Arrival', 'Storm', 'Empty']);
    expect(screen.getByText('Drop a scene here')).toBeTruthy();
    expect(screen.getByText('1,200')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /S3/ }));
    expect(state().selectedSceneId).toBe('S3');
  });

  it('offers a point of view once whatever its case, and filters on it', () => {
    render(<CorkboardView />);
    expect(options('Value to filter by')).toEqual(['Everything', 'Day 1', 'Day 10', 'Day 2']);
    fireEvent.change(screen.getByRole('combobox', { name: 'Field to filter by' }), { target: { value: '@pov' } });
    expect(options('Value to filter by')).toEqual(['Everything', 'Mara', 'Tom']);
    filterBy('@pov', 'Mara');
    expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual(['Arrival']);
    expect(screen.getAllByRole('button', { name: /^S\d/ }).map((b) => b.textContent.slice(0, 2))).toEqual(['S1', 'S2']);
    expect(screen.queryByText('Drop a scene here')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(screen.getAllByRole('heading')).toHaveLength(3);
  });

  it('says no scene matches once the only scene with the value changes', async () => {
    render(<CorkboardView />);
    expect(options('Field to filter by')).toEqual(['Day', 'Point of view']);
    filterBy('day', 'Day 2');
    expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual(['Arrival']);
    await act(() => state().setSceneField('S3', 'day', 'Day 3'));
    expect(screen.getByText('No scenes match.')).toBeTruthy();
    expect(screen.queryAllByRole('heading')).toHaveLength(0);
  });
});

describe('OutlineView', () => {
  const sortByDay = () => { fireEvent.click(screen.getByRole('button', { name: /^Day/ })); };
  const sceneRows = () => screen.getAllByRole('button', { name: /^S\d/ }).map((b) => b.textContent.slice(0, 2));

  it('sorts within chapters, turns dragging off while sorted, and returns after three clicks', () => {
    render(<OutlineView />);
    expect(screen.getAllByRole('button', { name: 'Reorder' }).length).toBeGreaterThan(0);
    expect(screen.getByRole('button', { name: /^Day/ }).title).toBe('Sort by Day');
    sortByDay();
    expect(sceneRows()).toEqual(['S3', 'S1', 'S2', 'S4']);
    expect(screen.queryAllByRole('button', { name: 'Reorder' })).toHaveLength(0);
    expect(screen.getByRole('combobox', { name: 'What the sort covers' })).toBeTruthy();
    sortByDay();
    expect(sceneRows()).toEqual(['S1', 'S3', 'S2', 'S4']);
    sortByDay();
    expect(sceneRows()).toEqual(['S1', 'S2', 'S3', 'S4']);
    expect(screen.queryByRole('button', { name: 'Manual order' })).toBeNull();
  });

  it('lists the whole book with chapter titles when sorting across it, and keeps the scope after Manual order', () => {
    render(<OutlineView />);
    sortByDay();
    fireEvent.change(screen.getByRole('combobox', { name: 'What the sort covers' }), { target: { value: 'book' } });
    expect(sceneRows()).toEqual(['S4', 'S3', 'S1', 'S2']);
    expect(screen.getByText('Scene and chapter')).toBeTruthy();
    expect(screen.getByText('· Storm')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Manual order' }));
    expect(screen.getByText('Empty')).toBeTruthy();
    sortByDay();
    expect(sceneRows()).toEqual(['S4', 'S3', 'S1', 'S2']);
    filterBy('@pov', 'Tom');
    filterBy('day', 'Day 1');
    expect(screen.queryByText('Nothing matches that filter.')).toBeNull();
    expect(sceneRows()).toEqual(['S4']);
  });

  it('keeps every chapter and its full word total while a filter hides its scenes', () => {
    render(<OutlineView />);
    filterBy('@pov', 'Tom');
    expect(sceneRows()).toEqual(['S3']);
    for (const title of ['Arrival', 'Storm', 'Empty']) expect(screen.getByText(title)).toBeTruthy();
    expect(screen.getByText('1,235')).toBeTruthy();
    expect(screen.queryByText('Part one')).toBeNull();
  });
});
