import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { DEFAULT_PRINT_STYLE } from '../design/printStyle';
import { DEFAULT_BOOK_CONTENT } from '../design/bookContent';
import { DEFAULT_LOOK } from '../design/look';
import { loadCompileSettings } from '../records/compileSettings';
import { appDb } from '../records/db';
import { DESIGN_WRITE_DELAY_MS, pendingProjectPatch } from '../operations/patchProjectSoon';
import { STORAGE_KEYS } from '../records/storage';
import { BOOK_ID, seedBook } from '../records/testSupport';
import { openBook, resetStore, state } from './storeTestSupport';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1'] } });
  // Only the store's own timer is faked: the database's scheduling must run.
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const stored = async () => appDb.projects.get(BOOK_ID);

describe('the delayed write of the design settings', () => {
  it('shows a change at once and writes the look and the content together 800 ms after the last', async () => {
    state().setBookStyle({ ...DEFAULT_LOOK, themeId: 'custom' });
    await vi.advanceTimersByTimeAsync(DESIGN_WRITE_DELAY_MS - 100);
    state().setBookContent({ titlePage: false });
    expect(state()).toMatchObject({ bookStyle: { themeId: 'custom' }, bookContent: { titlePage: false }, dirty: true });
    await vi.advanceTimersByTimeAsync(DESIGN_WRITE_DELAY_MS - 1);
    expect((await stored())?.bookStyle).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await vi.waitFor(async () => {
      expect(await stored()).toMatchObject({ bookStyle: { themeId: 'custom' }, bookContent: { titlePage: false } });
    });
  });

  it('writes the pending change of one project before taking up another', async () => {
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    state().setPrintStyle({ ...DEFAULT_PRINT_STYLE, bodyPt: 12 });
    await state().switchProject('other');
    state().setPrintStyle({ ...DEFAULT_PRINT_STYLE, bodyPt: 10 });
    await vi.waitFor(async () => {
      expect((await stored())?.printStyle).toMatchObject({ bodyPt: 12 });
    });
    expect(pendingProjectPatch()).toMatchObject({ projectId: 'other', patch: { printStyle: { bodyPt: 10 } } });
  });

  it('keeps the newest values in the store while their write is pending', async () => {
    state().setBookContent({ titlePage: false });
    await state().patchScene('S1', { title: 'Reloaded' });
    expect(state().bookContent).toEqual({ ...DEFAULT_BOOK_CONTENT, titlePage: false });
  });

  it('toggles a chapter in the book content and in the compile settings', () => {
    state().toggleBookChapter('C');
    state().toggleBookChapter('D');
    state().toggleBookChapter('C');
    expect(state().bookContent.excludedChapterIds).toEqual(['D']);
    state().toggleChapterIncluded('C');
    expect(state().compile.excludedChapterIds).toEqual(['C']);
    expect(loadCompileSettings().excludedChapterIds).toEqual(['C']);
  });
});

describe('compile settings', () => {
  it('lays the stored settings over the defaults and keeps only Markdown or Word', () => {
    localStorage.setItem(STORAGE_KEYS.compile, JSON.stringify({ format: 'epub', titlePage: false }));
    expect(loadCompileSettings()).toMatchObject({ format: 'markdown', titlePage: false, chapterHeading: 'Chapter {n}' });
    localStorage.setItem(STORAGE_KEYS.compile, JSON.stringify({ format: 'docx' }));
    expect(loadCompileSettings().format).toBe('docx');
    localStorage.setItem(STORAGE_KEYS.compile, '[broken');
    expect(loadCompileSettings().format).toBe('markdown');
  });

  it('reads a member of the wrong kind as its default', () => {
    localStorage.setItem(STORAGE_KEYS.compile, JSON.stringify({ skipStatuses: 5, excludedChapterIds: 'c1', titlePage: 'no', sceneSeparator: '~' }));
    expect(loadCompileSettings()).toMatchObject({ skipStatuses: [], excludedChapterIds: [], titlePage: true, sceneSeparator: '~' });
  });

  it('does not mark the project unsaved', () => {
    state().setCompile({ useSynopses: true });
    expect(state().dirty).toBe(false);
    expect(loadCompileSettings().useSynopses).toBe(true);
  });
});
