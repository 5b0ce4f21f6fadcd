import { beforeEach, describe, expect, it, vi } from 'vitest';

import { DEFAULT_BOOK_SECTIONS, STORAGE_KEYS } from '../data/records/storage';
import { memoryStorage } from '../data/records/testStorage';
import { DEFAULT_LOOK } from '../data/design/look';
import { groupChoices, rangeFill, sliderValueText, withGroupMember } from './lookEdits';
import { TEXT_FACES } from '../data/design/lookTables';
import { readOpenSections, storeSectionOpen } from './openSections';
import { PREVIEW_DEVICES, readerScreenPx, readerTextPx, readPreviewDevice } from './previewDevices';

describe('sliderValueText', () => {
  it.each([
    [1, '×', '1.00×'],
    [1.35, '×', '1.35×'],
    [18, '%', '18%'],
    [0, 'em', '0em'],
    [1.5, 'em', '1.50em'],
    [1.45, '', '1.45'],
    [11, 'pt', '11pt'],
    [10.5, 'pt', '10.50pt'],
    [0.75, '″', '0.750″'],
  ])('%d with %j reads %s', (value, suffix, expected) => {
    expect(sliderValueText(value, suffix)).toBe(expected);
  });

  it('fills the range to the share of its span', () => {
    expect([rangeFill(0.8, 0.8, 1.4), rangeFill(1, 0, 4), rangeFill(5, 0, 4), rangeFill(3, 1, 1)]).toEqual(['0%', '25%', '100%', '0%']);
  });
});

describe('a hand-made change to the look', () => {
  it('changes only that member and marks the look custom', () => {
    const look = withGroupMember(DEFAULT_LOOK, 'body', 'sizeEm', 1.2);
    expect(look).toEqual({ ...DEFAULT_LOOK, themeId: 'custom', body: { ...DEFAULT_LOOK.body, sizeEm: 1.2 } });
    expect(DEFAULT_LOOK.body.sizeEm).toBe(1);
  });

  it('offers only the text faces for body text', () => {
    expect(TEXT_FACES.map((face) => face.value)).toEqual(['garamond', 'baskerville', 'crimson', 'literata', 'inter']);
  });
});

describe('stored preferences', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', memoryStorage());
  });

  it.each([
    ['nothing stored', undefined, 'ereader'],
    ['an unknown device', 'watch', 'ereader'],
    ['a known device', 'fill', 'fill'],
  ])('device: %s', (_name, stored, expected) => {
    if (stored !== undefined) localStorage.setItem(STORAGE_KEYS.previewDevice, stored);
    expect(readPreviewDevice().id).toBe(expected);
  });

  it('counts an unknown screen as 560 px and an unknown text size as 19 px', () => {
    expect([readerScreenPx('huge'), readerTextPx('huge'), readerScreenPx('wide'), readerTextPx('small')]).toEqual([560, 19, 760, 16]);
    expect(PREVIEW_DEVICES.find((device) => device.id === 'fill')?.px).toBe(0);
  });

  it.each([
    ['nothing stored', undefined, ['Theme', 'Body text']],
    ['not JSON', '[Theme', ['Theme', 'Body text']],
    ['not a list', '{"Theme":true}', ['Theme', 'Body text']],
    ['entries that are not strings dropped', '["Drop cap", 3, null, "Headings"]', ['Drop cap', 'Headings']],
    ['an empty list kept', '[]', []],
  ])('open sections: %s', (_name, stored, expected) => {
    if (stored !== undefined) localStorage.setItem(STORAGE_KEYS.bookSections, stored);
    expect(readOpenSections(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS)).toEqual(expected);
  });

  it('opens and closes a section against the list as stored now', () => {
    storeSectionOpen(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS, 'Drop cap', true);
    // Another panel sharing the key closed Theme meanwhile.
    localStorage.setItem(STORAGE_KEYS.bookSections, JSON.stringify(['Body text', 'Drop cap']));
    storeSectionOpen(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS, 'Body text', false);
    expect(JSON.parse(localStorage.getItem(STORAGE_KEYS.bookSections) ?? '')).toEqual(['Drop cap']);
  });

  it('ignores storage that throws', () => {
    vi.stubGlobal('localStorage', { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('denied'); } });
    expect(readPreviewDevice().id).toBe('ereader');
    expect(() => { storeSectionOpen(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS, 'Theme', false); }).not.toThrow();
  });
});

describe('groupChoices', () => {
  it('puts options without a group first, then each group in order of first appearance', () => {
    const { loose, groups } = groupChoices([
      { value: 'a', label: 'A', group: 'One' },
      { value: 'none', label: 'None' },
      { value: 'b', label: 'B', group: 'Two' },
      { value: 'c', label: 'C', group: 'One' },
    ]);
    expect(loose.map((o) => o.value)).toEqual(['none']);
    expect(groups.map(([g, os]) => [g, os.map((o) => o.value)])).toEqual([['One', ['a', 'c']], ['Two', ['b']]]);
  });
});
