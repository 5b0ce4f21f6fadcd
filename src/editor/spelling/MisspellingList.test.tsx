// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import { MisspellingList, ROWS_PER_PAGE } from './MisspellingList';
import type { Misspelling } from './spellingRules';

afterEach(cleanup);

const groups = (n: number): Misspelling[] => Array.from({ length: n }, (_, i) => ({ word: `word${String(i)}`, count: 1, occurrences: [] }));
const row = (group: Misspelling) => <li key={group.word}>{group.word}</li>;
const drawn = () => screen.queryAllByText(/^word\d+$/).length;

/** An observer the test moves: `reach()` tells every live one its end came into view. */
function stubObserver() {
  const live = new Set<(entries: { isIntersecting: boolean }[]) => void>();
  vi.stubGlobal('IntersectionObserver', class {
    private readonly callback: (entries: { isIntersecting: boolean }[]) => void;
    constructor(callback: (entries: { isIntersecting: boolean }[]) => void) { this.callback = callback; }
    observe() { live.add(this.callback); }
    disconnect() { live.delete(this.callback); }
  });
  return { reach: () => { act(() => { for (const callback of [...live]) callback([{ isIntersecting: true }]); }); } };
}

describe('MisspellingList', () => {
  afterEach(() => { vi.unstubAllGlobals(); });

  it('draws a page, the next as the end comes into view, and starts again for a new check', () => {
    const observer = stubObserver();
    const first = {};
    const { rerender } = render(<MisspellingList source={first} groups={groups(250)} row={row} />);
    expect(drawn()).toBe(ROWS_PER_PAGE);
    observer.reach();
    expect(drawn()).toBe(2 * ROWS_PER_PAGE);
    observer.reach();
    expect(drawn()).toBe(250);
    // Nothing left to draw: the end is no longer watched.
    observer.reach();
    expect(drawn()).toBe(250);

    rerender(<MisspellingList source={first} groups={groups(250).slice(1)} row={row} />);
    expect(drawn()).toBe(249);
    rerender(<MisspellingList source={{}} groups={groups(250)} row={row} />);
    expect(drawn()).toBe(ROWS_PER_PAGE);
  });

  it('draws every row where nothing can tell it the end is in view', () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    render(<MisspellingList source={{}} groups={groups(250)} row={row} />);
    expect(drawn()).toBe(250);
  });
});
