// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../data/records/db';
import { STORAGE_KEYS } from '../data/records/storage';
import { BOOK_ID, seedBook } from '../data/records/testSupport';
import { resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { BookStylePanel } from './BookStylePanel';
import { bookTheme } from './bookThemes';
import { DEFAULT_LOOK } from '../data/design/look';

const CUSTOM = 'Custom — picking a theme replaces every setting below.';

beforeEach(async () => {
  await resetStore();
  localStorage.clear();
  // Every section open, so each control can be found.
  const titles = ['Theme', 'Typesetting', 'Body text', 'Chapter openers', 'Drop cap', 'Scene breaks', 'Part pages', 'Title page', 'Headings'];
  localStorage.setItem(STORAGE_KEYS.bookSections, JSON.stringify(titles));
});
afterEach(cleanup);

const look = () => state().bookStyle;
const within = (section: string) => {
  const header = screen.getByRole('button', { name: section });
  const body = header.closest('section');
  if (!body) throw new Error(`no section ${section}`);
  return body;
};
const field = (section: string, label: string) => {
  const input = Array.from(within(section).querySelectorAll('label'))
    .find((l) => l.textContent === label)?.control;
  if (!input) throw new Error(`no ${label} in ${section}`);
  return input as HTMLInputElement | HTMLSelectElement;
};

describe('BookStylePanel', () => {
  it.each([
    ['Body text', 'Size', '1.2', (l: typeof DEFAULT_LOOK) => l.body.sizeEm, 1.2],
    ['Body text', 'Font', 'literata', (l: typeof DEFAULT_LOOK) => l.body.fontId, 'literata'],
    ['Chapter openers', 'Alignment', 'left', (l: typeof DEFAULT_LOOK) => l.chapter.align, 'left'],
    ['Drop cap', 'Depth', '4', (l: typeof DEFAULT_LOOK) => l.chapter.dropCapLines, 4],
    ['Part pages', 'Space above', '12', (l: typeof DEFAULT_LOOK) => l.part.spaceAbovePct, 12],
    ['Title page', 'Title size', '3', (l: typeof DEFAULT_LOOK) => l.titlePage.titleSizeEm, 3],
  ])('%s › %s writes its member and makes the look custom', (section, label, value, read, expected) => {
    render(<BookStylePanel />);
    fireEvent.change(field(section, label), { target: { value } });
    expect(read(look())).toBe(expected);
    expect(look().themeId).toBe('custom');
    expect(screen.getByText(CUSTOM)).toBeTruthy();
  });

  it('restores a theme whole and highlights it', () => {
    render(<BookStylePanel />);
    fireEvent.change(field('Body text', 'Size'), { target: { value: '1.3' } });
    fireEvent.click(screen.getByRole('button', { name: 'Classic' }));
    expect(look()).toEqual(bookTheme('classic').style);
    expect(screen.getByRole('button', { name: 'Classic' }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByText(bookTheme('classic').hint)).toBeTruthy();
  });

  it('shows slider values as set and keeps the author’s value through a late reload', () => {
    render(<BookStylePanel />);
    expect(within('Body text').textContent).toContain('1.00×');
    expect(within('Chapter openers').textContent).toContain('18%');
    const size = field('Body text', 'Size');
    fireEvent.change(size, { target: { value: '1.25' } });
    // A reload that read the record before the delayed write landed.
    act(() => { useProjectStore.setState({ bookStyle: DEFAULT_LOOK }); });
    expect(size.value).toBe('1.25');
    expect(within('Body text').textContent).toContain('1.25×');
    fireEvent.blur(size);
    expect(size.value).toBe('1');
  });

  it('hides the drop cap details for None and the title page controls when it is left out', () => {
    render(<BookStylePanel />);
    expect(screen.getByText(/drops into the paragraph/)).toBeTruthy();
    fireEvent.change(field('Drop cap', 'Style'), { target: { value: 'raised' } });
    expect(screen.getByText(/rises above it/)).toBeTruthy();
    fireEvent.change(field('Drop cap', 'Style'), { target: { value: 'none' } });
    expect(within('Drop cap').querySelectorAll('select')).toHaveLength(1);
    expect(screen.queryByText(/rises above it/)).toBeNull();

    fireEvent.click(screen.getByRole('checkbox', { name: 'Include a title page' }));
    expect(state().bookContent.titlePage).toBe(false);
    expect(within('Title page').querySelectorAll('select, input[type=range]')).toHaveLength(0);
  });

  it('hides the ornament position while the chapter has no ornament', () => {
    render(<BookStylePanel />);
    fireEvent.change(field('Chapter openers', 'Ornament'), { target: { value: 'none' } });
    expect(screen.queryByText('Ornament position')).toBeNull();
  });

  it('writes a heading template on every keystroke to the book content, which the print edition shares', () => {
    render(<BookStylePanel />);
    const heading = field('Headings', 'Chapter heading');
    fireEvent.change(heading, { target: { value: 'Chapter {words}' } });
    expect(state().bookContent.chapterHeading).toBe('Chapter {words}');
    act(() => { state().setBookContent({ chapterHeading: 'Chapter {n}' }); });
    expect(heading.value).toBe('Chapter {words}');
    fireEvent.blur(heading);
    expect(heading.value).toBe('Chapter {n}');
  });

  it('opens and closes sections and remembers them', () => {
    localStorage.removeItem(STORAGE_KEYS.bookSections);
    render(<BookStylePanel />);
    const open = () => screen.getAllByRole('button', { expanded: true }).map((b) => b.textContent);
    expect(open()).toEqual(['Theme', 'Body text']);
    fireEvent.click(screen.getByRole('button', { name: 'Drop cap' }));
    fireEvent.click(screen.getByRole('button', { name: 'Theme' }));
    expect(open()).toEqual(['Body text', 'Drop cap']);
    expect(JSON.parse(localStorage.getItem(STORAGE_KEYS.bookSections) ?? '')).toEqual(['Body text', 'Drop cap']);
  });

  // An older project or a file edited by hand.
  it('shows the default for stored values of the wrong type, and keeps the record as it was until an edit', async () => {
    const stored = {
      themeId: 'custom',
      body: { sizeEm: '1.2', lineHeight: null, indentEm: 1 },
      chapter: { sizeEm: null, spaceAbovePct: '30', align: 'middle' },
      part: { sizeEm: 'large' },
      titlePage: { titleSizeEm: null },
    };
    await seedBook({ Part: { Chapter: ['Scene'] } });
    await appDb.projects.update(BOOK_ID, { bookStyle: stored });
    await state().switchProject(BOOK_ID);
    render(<BookStylePanel />);
    expect(within('Body text').textContent).toContain('1.00×');
    expect(within('Body text').textContent).toContain('1.50');
    expect(within('Chapter openers').textContent).toContain('1.67×');
    expect(within('Chapter openers').textContent).toContain('18%');
    expect((field('Chapter openers', 'Alignment') as HTMLSelectElement).value).toBe('center');
    expect(within('Part pages').textContent).toContain('2.33×');
    expect(within('Title page').textContent).toContain('2.83×');
    expect((await appDb.projects.get(BOOK_ID))?.bookStyle).toEqual(stored);
    fireEvent.change(field('Body text', 'Paragraph indent'), { target: { value: '2' } });
    expect(look().body).toEqual({ ...DEFAULT_LOOK.body, indentEm: 2 });
  });
});
