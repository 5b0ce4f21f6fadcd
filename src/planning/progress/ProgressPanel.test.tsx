// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import type { WordHistory } from '../../data/records/records';
import { openBook, resetStore } from '../../data/store/storeTestSupport';
import { useProjectStore } from '../../data/store/useProjectStore';
import { dateKey } from '../../data/operations/wordHistory';
import { ProgressPanel } from './ProgressPanel';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { One: ['S1'] } });
});
afterEach(cleanup);

function useHistory(history: WordHistory | undefined) {
  act(() => {
    useProjectStore.setState((s) => ({
      projects: s.projects.map((p) => {
        if (p.id !== s.currentProjectId) return p;
        const { wordHistory: _dropped, ...rest } = p;
        return history ? { ...rest, wordHistory: history } : rest;
      }),
    }));
  });
}
const daysAgo = (n: number) => { const d = new Date(); return dateKey(new Date(d.getFullYear(), d.getMonth(), d.getDate() - n)); };
const stat = (label: string) => screen.getByText(label).nextElementSibling?.textContent;

describe('ProgressPanel', () => {
  it('says nothing is recorded without a history', () => {
    useHistory(undefined);
    render(<ProgressPanel />);
    expect(screen.getByText('Nothing recorded yet. Writing is counted from today onwards.')).toBeTruthy();
  });

  it('shows thirty quiet days for a history with only its baseline', () => {
    useHistory({ baseline: 500, days: {} });
    render(<ProgressPanel />);
    expect(screen.getByText('words today').previousElementSibling?.textContent).toBe('0');
    expect(stat('Days written')).toBe('0 of 30');
    expect(stat('Best day')).toBe('—');
    const chart = screen.getByRole('img', { name: 'Words written across the last 30 entries' });
    expect([...chart.querySelectorAll('rect.fill-line')].filter((r) => r.getAttribute('height') === '2')).toHaveLength(30);
  });

  it('counts a day of cuts as written, names the earlier of two best days, and switches to months', () => {
    useHistory({ baseline: 0, days: { [daysAgo(3)]: 400, [daysAgo(2)]: 280, [daysAgo(1)]: 400, [daysAgo(0)]: 800 } });
    render(<ProgressPanel />);
    expect(stat('Days written')).toBe('4 of 30');
    expect(stat('Average per writing day')).toBe('200');
    expect(stat('Best day')).toMatch(/^400 · /);
    expect(screen.getByText('800 this week')).toBeTruthy();
    expect(screen.getByRole('img').querySelectorAll('rect.fill-danger')).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: '12 months' }));
    expect(screen.getByRole('button', { name: '12 months' }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByRole('img', { name: 'Words written across the last 12 entries' })).toBeTruthy();
    expect(stat('Total this period')).toBe('800');
    expect(screen.queryByText(/this week/)).toBeNull();
  });
});
