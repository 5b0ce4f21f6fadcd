// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { Manuscript } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import type { Block, BookDocument } from '../publishing/bookDocument';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import type { TypesetOptions, TypesetResult } from './runTypesetter';

interface Run {
  document: BookDocument;
  options: TypesetOptions;
  resolve: (result: TypesetResult) => void;
  reject: (error: Error) => void;
}
const runs: Run[] = [];
const saveAnswers: (string | null)[] = [];
const written: [string, Uint8Array][] = [];

vi.mock('./runTypesetter', () => ({
  runTypesetter: (document: BookDocument, _style: unknown, options: TypesetOptions) =>
    new Promise<TypesetResult>((resolve, reject) => runs.push({ document, options, resolve, reject })),
}));
vi.mock('../shell', () => ({
  dialog: { save: () => Promise.resolve(saveAnswers.shift() ?? null) },
  fs: {
    writeFile: (path: string, bytes: Uint8Array) => {
      written.push([path, bytes]);
      return Promise.resolve();
    },
  },
}));

let book: BookDocument;
vi.mock('./printDocument', () => ({ compilePrintDocument: () => book }));

const { PrintFormattingView } = await import('./PrintFormattingView');

const blocks = (...list: object[]): Block[] => list.map((b) => b as Block);
const chapter = (id: string, heading: string) => ({ type: 'chapterBreak', id, heading, subheading: '' });
const para = { type: 'paragraph', runs: [{ text: 'Words.' }] };
const makeBook = (title = 'Storm'): BookDocument => ({
  title,
  author: 'A. Writer',
  wordCount: 9120,
  sceneCount: 2,
  chapterCount: 2,
  blocks: blocks(chapter('c1', 'One'), para, chapter('c2', 'Two'), para),
});
const manuscript = {
  project: { id: 'b', title: 'Storm', author: 'A. Writer' },
  parts: [{ id: 'p', chapters: [{ id: 'c1' }, { id: 'c2', print: { ornament: 'star' } }] }],
} as unknown as Manuscript;

const png = (n: number) => new Uint8Array([n]);
const preview = (pageCount: number): TypesetResult => ({
  pageCount,
  pages: Array.from({ length: pageCount }, (_, i) => png(i)),
  pdf: undefined,
  sheet: { width: 432, height: 648, trimWidth: 432, trimHeight: 648, inside: 54, outside: 36, top: 54, bottom: 43, safeGutter: 27, safeEdge: 18 },
});
const lastRun = (): Run => {
  const run = runs.at(-1);
  if (!run) throw new Error('nothing was typeset');
  return run;
};
const settle = () => act(async () => { await Promise.resolve(); });
const tick = (ms: number) => act(async () => { await vi.advanceTimersByTimeAsync(ms); });
const alts = (prefix: string) => screen.queryAllByAltText(new RegExp(`^${prefix} \\d+$`)).map((img) => img.getAttribute('alt'));
const button = (name: string) => screen.getByRole<HTMLButtonElement>('button', { name });

let urls = 0;
beforeEach(() => {
  vi.useFakeTimers();
  runs.length = 0;
  saveAnswers.length = 0;
  written.length = 0;
  book = makeBook();
  URL.createObjectURL = () => `blob:page-${(urls += 1)}`;
  URL.revokeObjectURL = () => undefined;
  useProjectStore.setState(useProjectStore.getInitialState(), true);
  useProjectStore.setState({ manuscript, printStyle: normalizePrintStyle(undefined, undefined), filePath: '/books/Storm.novel' });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('samples', () => {
  it('typesets the current section 120 ms after opening and marks chapters with overrides', async () => {
    render(<PrintFormattingView />);
    expect(screen.getByRole('option', { name: '• Two' })).toBeTruthy();
    await tick(119);
    expect(runs).toHaveLength(0);
    await tick(1);
    expect(lastRun().document.blocks).toEqual(blocks(chapter('c1', 'One'), para));
    expect(lastRun().options).toMatchObject({ preview: true, bundleDir: '/books/Storm.novel' });
    lastRun().resolve(preview(2));
    await settle();
    expect(alts('Sample page')).toEqual(['Sample page 1', 'Sample page 2']);
    expect(screen.getByText(/Updating as you change these settings/)).toBeTruthy();
  });

  it('drops a sample that answers after a newer change', async () => {
    render(<PrintFormattingView />);
    await tick(120);
    const older = lastRun();
    fireEvent.change(screen.getByRole('combobox', { name: 'Section' }), { target: { value: 'c2' } });
    await tick(120);
    const newer = lastRun();
    expect(newer.document.blocks[0]).toEqual(chapter('c2', 'Two'));
    newer.resolve(preview(1));
    await settle();
    older.resolve(preview(3));
    await settle();
    expect(alts('Sample page')).toEqual(['Sample page 1']);
  });

  it('shows the empty card and disables both runs when no scene is printed', () => {
    book = { ...makeBook(), sceneCount: 0, blocks: [] };
    render(<PrintFormattingView />);
    expect(screen.getByText('Nothing to print')).toBeTruthy();
    expect([button('Full book').disabled, button('Export PDF').disabled]).toEqual([true, true]);
  });
});

describe('the full book', () => {
  it('shows pages as the unbroken run from page 1, then the count and spreads', async () => {
    render(<PrintFormattingView />);
    expect(screen.getByText(/6 × 9″ \(most common\) · about 25 pages · gutter 0\.750″ · measure 4\.75″/)).toBeTruthy();
    fireEvent.click(button('Full book'));
    const run = lastRun();
    expect(screen.getByText('Typesetting…')).toBeTruthy();
    act(() => {
      run.options.onPage?.(1, png(1), 3);
      run.options.onPage?.(3, png(3), 3);
    });
    await tick(20);
    expect(alts('Page')).toEqual(['Page 1']);
    act(() => run.options.onPage?.(2, png(2), 3));
    // Once pages show, the list grows a few times a second, not at every frame.
    await tick(300);
    expect(alts('Page')).toEqual(['Page 1', 'Page 2', 'Page 3']);
    run.resolve({ ...preview(3), pages: [] });
    await settle();
    expect(screen.getByText(/· 3 pages ·/)).toBeTruthy();
    fireEvent.click(button('Spreads'));
    expect(screen.getByText('3 pages · spread 1 of 2')).toBeTruthy();
  });

  it('returns to samples when the style changes, keeping the reported count', async () => {
    render(<PrintFormattingView />);
    fireEvent.click(button('Full book'));
    lastRun().resolve(preview(30));
    await settle();
    await tick(20);
    expect(alts('Page')).toHaveLength(30);
    act(() => {
      useProjectStore.setState({ printStyle: normalizePrintStyle({ bodyPt: 12 }, undefined) });
    });
    expect(alts('Page')).toEqual([]);
    expect(screen.getByText(/· 30 pages ·/)).toBeTruthy();
    await tick(120);
    expect(lastRun().options.onPage).toBeUndefined();
  });

  it('drops a run under way when the style changes and shows the sample for the change', async () => {
    render(<PrintFormattingView />);
    fireEvent.click(button('Full book'));
    const full = lastRun();
    act(() => { full.options.onPage?.(1, png(1), undefined); });
    await tick(20);
    expect(alts('Page')).toEqual(['Page 1']);
    act(() => {
      useProjectStore.setState({ printStyle: normalizePrintStyle({ bodyPt: 12 }, undefined) });
    });
    expect(screen.queryByText('Typesetting…')).toBeNull();
    expect(button('Full book').disabled).toBe(false);
    await tick(120);
    const sample = lastRun();
    expect(sample).not.toBe(full);
    expect(sample.options.onPage).toBeUndefined();
    sample.resolve(preview(2));
    await settle();
    expect(alts('Sample page')).toEqual(['Sample page 1', 'Sample page 2']);
    // The dropped run's late pages, result and failure change nothing.
    act(() => { full.options.onPage?.(2, png(2), 40); });
    full.reject(new Error('late'));
    await settle();
    await tick(300);
    expect(alts('Sample page')).toEqual(['Sample page 1', 'Sample page 2']);
    expect(alts('Page')).toEqual([]);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(button('Full book').disabled).toBe(false);
  });

  it('stays busy with a newer run when an older, dropped one ends', async () => {
    render(<PrintFormattingView />);
    fireEvent.click(button('Full book'));
    const older = lastRun();
    act(() => {
      useProjectStore.setState({ printStyle: normalizePrintStyle({ bodyPt: 12 }, undefined) });
    });
    fireEvent.click(button('Full book'));
    const newer = lastRun();
    older.resolve(preview(3));
    await settle();
    expect(screen.getByText('Typesetting…')).toBeTruthy();
    expect(button('Full book').disabled).toBe(true);
    newer.resolve(preview(2));
    await settle();
    await tick(20);
    expect(alts('Page')).toEqual(['Page 1', 'Page 2']);
    expect(screen.getByText(/· 2 pages ·/)).toBeTruthy();
  });

  it('shows a failure in the error banner', async () => {
    render(<PrintFormattingView />);
    fireEvent.click(button('Full book'));
    lastRun().reject(new Error('unknown trim size: A4'));
    await settle();
    expect(screen.getByRole('alert').textContent).toBe('unknown trim size: A4');
    expect(button('Full book').disabled).toBe(false);
  });
});

describe('Export PDF', () => {
  const exportPdf = async () => {
    fireEvent.click(button('Export PDF'));
    await settle();
  };

  it('typesets nothing when the save dialog is cancelled', async () => {
    render(<PrintFormattingView />);
    await exportPdf();
    expect(runs.filter((r) => r.options.preview !== true)).toEqual([]);
    expect(button('Export PDF').disabled).toBe(false);
  });

  it('writes the PDF where the author chose and lists the engine’s warnings in the notice', async () => {
    saveAnswers.push('/out/Storm.pdf');
    render(<PrintFormattingView />);
    await exportPdf();
    expect(screen.getByRole('button', { name: 'Exporting…' })).toBeTruthy();
    expect(lastRun().options).toMatchObject({ pdf: true, bundleDir: '/books/Storm.novel' });
    lastRun().resolve({ pageCount: 0, pages: [], pdf: png(7), warnings: ['a.png could not be read: gone', 'b.gif is bad.'] });
    await settle();
    expect(written).toEqual([['/out/Storm.pdf', png(7)]]);
    expect(useProjectStore.getState().notice).toBe('Exported to /out/Storm.pdf. a.png could not be read: gone b.gif is bad.');
  });

  it.each([
    ['an engine failure', (run: Run) => { run.reject(new Error('document: missing key title')); }, 'document: missing key title'],
    ['no bytes', (run: Run) => { run.resolve({ pageCount: 0, pages: [], pdf: undefined, warnings: [] }); }, 'The typesetter produced no file.'],
  ])('shows %s in the banner and writes nothing', async (_name, answer, text) => {
    saveAnswers.push('/out/Storm.pdf');
    render(<PrintFormattingView />);
    await exportPdf();
    answer(lastRun());
    await settle();
    expect(screen.getByRole('alert').textContent).toBe(text);
    expect(written).toEqual([]);
  });
});
