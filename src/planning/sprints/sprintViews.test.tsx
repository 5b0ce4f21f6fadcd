// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { seedBook } from '../../data/records/testSupport';
import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { useProjectStore } from '../../data/store/useProjectStore';
import { SprintBar } from './SprintBar';
import { SprintDialog } from './SprintDialog';
import { SprintFinishedDialog } from './SprintFinishedDialog';
import { SprintTimer } from './SprintTimer';

const START = new Date('2026-03-02T10:00:00').getTime();

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { One: ['S1'] } });
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'], now: START });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

/** Sets the manuscript's total by giving its one scene that many words. */
function setTotal(words: number) {
  act(() => {
    const manuscript = state().manuscript;
    if (!manuscript) return;
    const parts = manuscript.parts.map((p) => ({ ...p, chapters: p.chapters.map((c) => ({ ...c, scenes: c.scenes.map((s) => ({ ...s, wordCount: words })) })) }));
    useProjectStore.setState({ manuscript: { ...manuscript, parts } });
  });
}
const tick = (ms: number) => { act(() => { vi.advanceTimersByTime(ms); }); };
const button = (name: string) => screen.getByRole('button', { name });

describe('SprintDialog', () => {
  it('keeps digits only, refuses a zero length, and starts with the preset 25 shown at once', () => {
    const onClose = vi.fn();
    render(<><SprintDialog onClose={onClose} /><SprintBar /></>);
    expect(button('25').getAttribute('aria-pressed')).toBe('true');
    const custom = screen.getByRole('textbox', { name: 'Custom length in minutes' });
    fireEvent.change(custom, { target: { value: '1a5' } });
    expect((custom as HTMLInputElement).value).toBe('15');
    expect(button('25').getAttribute('aria-pressed')).toBe('false');
    fireEvent.change(custom, { target: { value: '0' } });
    expect((button('Start') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(button('25'));
    expect((custom as HTMLInputElement).value).toBe('');
    fireEvent.change(screen.getByRole('textbox', { name: 'Word goal' }), { target: { value: '0' } });
    fireEvent.click(button('Start'));
    expect(onClose).toHaveBeenCalled();
    expect(state().sprint).toMatchObject({ minutes: 25, goal: undefined, startedAt: START, endedAt: undefined });
    expect(screen.getByText('25:00')).toBeTruthy();
  });
});

describe('a running sprint', () => {
  it('ends exactly at its planned time even when noticed late, and Done clears it', () => {
    setTotal(1000);
    act(() => { state().startSprint(1, 500); });
    render(<><SprintBar /><SprintFinishedDialog /><SprintTimer /></>);
    expect(screen.getAllByText('1:00')).toHaveLength(2);
    setTotal(1320);
    tick(30_000);
    expect(screen.getByText('320 / 500 words')).toBeTruthy();
    tick(31_500);
    expect(state().sprint?.endedAt).toBe(START + 60_000);
    const dialog = screen.getByRole('dialog', { name: 'Sprint finished' });
    expect(within(dialog).getByText('320 of 500 words')).toBeTruthy();
    expect(within(dialog).getByText('1 minute · 320 of 500 words · 180 short')).toBeTruthy();
    expect(screen.getByText('Sprint over')).toBeTruthy();
    expect(screen.getByText('Time')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Done' }));
    expect(state().sprint).toBeUndefined();
    expect(screen.queryByRole('timer')).toBeNull();
  });

  it('keeps the page still between its ticks: nothing in the strip slides, and its bars step to the time and words reached', () => {
    setTotal(1000);
    act(() => { state().startSprint(10, 400); });
    const { container } = render(<SprintBar />);
    const bars = () => [...container.querySelectorAll<HTMLElement>('[style]')];
    const still = () => [container, ...container.querySelectorAll('*')].every((element) => {
      const style = getComputedStyle(element);
      return ['transition', 'transition-property', 'animation', 'animation-name'].every((name) => ['', 'none', 'all 0s ease 0s'].includes(style.getPropertyValue(name)));
    });
    expect(still()).toBe(true);
    setTotal(1100);
    tick(5 * 60_000);
    expect(screen.getByText('5:00')).toBeTruthy();
    expect(still()).toBe(true);
    expect(bars().map((bar) => bar.style.transform)).toEqual(['scaleX(0.5)', 'scaleX(0.25)']);
  });

  it('ends on time with its dialog while no strip is shown', () => {
    act(() => { state().startSprint(1, undefined); });
    render(<SprintFinishedDialog />);
    tick(59_000);
    expect(state().sprint?.endedAt).toBeUndefined();
    tick(3_000);
    expect(state().sprint?.endedAt).toBe(START + 60_000);
    expect(screen.getByRole('dialog', { name: 'Sprint finished' })).toBeTruthy();
  });

  it('starts again with the same length and goal, counting from the total now', () => {
    setTotal(100);
    act(() => { state().startSprint(10, 50); });
    render(<><SprintBar /><SprintFinishedDialog /></>);
    setTotal(180);
    tick(20_000);
    fireEvent.click(button('Stop the sprint'));
    expect(screen.getByRole('dialog', { name: 'Goal met' })).toBeTruthy();
    expect(screen.getAllByText('1 minute · 80 of 50 words')).toHaveLength(2);
    tick(5_000);
    fireEvent.click(button('Again'));
    expect(state().sprint).toMatchObject({ minutes: 10, goal: 50, startWords: 180, startedAt: START + 25_000, endedAt: undefined });
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

it('ends the sprint when another project is opened', async () => {
  vi.useRealTimers();
  act(() => { state().startSprint(10, undefined); });
  await seedBook({ 'Other part': { Other: ['T1'] } }, 'other');
  await act(() => state().switchProject('other'));
  expect(state().sprint).toBeUndefined();
});
