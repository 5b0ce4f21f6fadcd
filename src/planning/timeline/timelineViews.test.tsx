// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../../data/records/db';
import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { useProjectStore } from '../../data/store/useProjectStore';
import { entityRecord } from '../../data/records/testSupport';
import { NO_TIMELINE_FILTERS, type TimelineFilters } from '../../ui/viewProps';
import { TimelineFilterPanel } from './TimelineFilterPanel';
import { TimelineView } from './TimelineView';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { One: ['S1', 'S2'], Two: ['S3'] } });
  await appDb.entities.bulkAdd([entityRecord('mara', 'Mara'), entityRecord('tom', 'Tom')]);
  await state().addEvent({ title: 'Storm', sceneId: 'S3', entityIds: ['mara'] });
  await state().addEvent({ title: 'Arrival', sceneId: 'S1' });
  await state().addEvent({ title: 'Death' });
});
afterEach(cleanup);

function Timeline() {
  const [filters, setFilters] = useState<TimelineFilters>(NO_TIMELINE_FILTERS);
  return (
    <>
      <TimelineFilterPanel filters={filters} onChange={setFilters} />
      <TimelineView filters={filters} />
    </>
  );
}

const titles = () => screen.getAllByRole('textbox', { name: 'Event title' }).map((i) => (i as HTMLInputElement).value);
const stored = () => state().events.map((e) => e.title);
const button = (name: string) => screen.getByRole('button', { name });

describe('the timeline', () => {
  it('flags an event the book tells early and filters with a shown-of-total count', () => {
    render(<Timeline />);
    expect(screen.getByText('3 events')).toBeTruthy();
    expect(button('Ch 1').className).toContain('bg-status-drafting');
    expect(button('Ch 2').className).not.toContain('bg-status-drafting');
    expect(screen.getByText('not written')).toBeTruthy();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Told out of order' }));
    expect(titles()).toEqual(['Arrival']);
    expect(screen.getByText('1 of 3 events')).toBeTruthy();
    fireEvent.change(screen.getByRole('combobox', { name: 'Filter by entry' }), { target: { value: 'mara' } });
    expect(screen.getByText('Nothing matches those filters.')).toBeTruthy();
    fireEvent.click(button('Clear filters'));
    expect(titles()).toEqual(['Storm', 'Arrival', 'Death']);
    expect(screen.queryByRole('button', { name: 'Clear filters' })).toBeNull();
  });

  it('inserts after a row, links entries and a scene, and deletes at once with undo', async () => {
    render(<Timeline />);
    const [more] = screen.getAllByRole('button', { name: 'More' });
    fireEvent.click(more as HTMLElement);
    expect(button('Less').getAttribute('aria-expanded')).toBe('true');
    fireEvent.click(button('Remove Mara'));
    await waitFor(() => { expect(state().events[0]?.entityIds).toEqual([]); });
    fireEvent.change(screen.getByRole('combobox', { name: 'Add someone or somewhere' }), { target: { value: 'tom' } });
    await waitFor(() => { expect(state().events[0]?.entityIds).toEqual(['tom']); });
    fireEvent.change(screen.getByRole('combobox', { name: 'Scene that depicts this' }), { target: { value: '' } });
    await waitFor(() => { expect(state().events[0]?.sceneId).toBeUndefined(); });
    fireEvent.click(button('Insert after'));
    await waitFor(() => { expect(stored()).toEqual(['Storm', 'New event', 'Arrival', 'Death']); });
    fireEvent.click(screen.getAllByRole('button', { name: 'Delete event' })[2] as HTMLElement);
    await waitFor(() => { expect(stored()).toEqual(['Storm', 'New event', 'Death']); });
    await act(() => state().undo());
    expect(stored()).toEqual(['Storm', 'New event', 'Arrival', 'Death']);
  });

  it('opens the manuscript at the scene from a chapter badge', () => {
    render(<Timeline />);
    fireEvent.click(button('Ch 2'));
    expect(state().selectedSceneId).toBe('S3');
    expect(state().rail).toBe('manuscript');
  });

  it('keeps typed text when an older reload arrives while the field is edited', async () => {
    render(<Timeline />);
    const [field] = screen.getAllByRole('textbox', { name: 'Event title' });
    const input = field as HTMLInputElement;
    const before = state().events;
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: 'Storms' } });
    act(() => { useProjectStore.setState({ events: before }); });
    expect(input.value).toBe('Storms');
    await waitFor(() => { expect(stored()[0]).toBe('Storms'); });
    fireEvent.blur(input);
    expect(input.value).toBe('Storms');
  });

  it('explains an empty timeline and counts unwritten events', async () => {
    for (const e of state().events) await state().removeEvent(e.id);
    render(<Timeline />);
    expect(screen.getByText('Nothing on the timeline yet')).toBeTruthy();
    expect(screen.getByText('0 events')).toBeTruthy();
    fireEvent.click(button('New event'));
    await waitFor(() => { expect(screen.getByText('1 event')).toBeTruthy(); });
    expect(screen.getByRole('checkbox', { name: 'Not written' }).parentElement?.nextElementSibling?.textContent).toBe('1');
  });
});
