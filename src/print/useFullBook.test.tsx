// @vitest-environment jsdom
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { BookDocument } from '../publishing/bookDocument';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import type { TypesetOptions, TypesetResult } from './runTypesetter';

interface Run {
  options: TypesetOptions;
  resolve: (result: TypesetResult) => void;
}
const runs: Run[] = [];
vi.mock('./runTypesetter', () => ({
  runTypesetter: (_document: unknown, _style: unknown, options: TypesetOptions) =>
    new Promise<TypesetResult>((resolve) => runs.push({ options, resolve })),
}));

const { useFullBook } = await import('./useFullBook');

const book: BookDocument = { title: 'Storm', author: 'A. Writer', wordCount: 100, sceneCount: 1, chapterCount: 1, blocks: [] };
const style = normalizePrintStyle(undefined, undefined);
const png = (n: number) => new Uint8Array([n]);
const frame = () => act(async () => { await vi.advanceTimersByTimeAsync(20); });
// Past the pause between two growths of the shown pages.
const later = () => act(async () => { await vi.advanceTimersByTimeAsync(300); });

let revoked: string[] = [];
beforeEach(() => {
  vi.useFakeTimers();
  runs.length = 0;
  revoked = [];
  let made = 0;
  URL.createObjectURL = () => `blob:${String((made += 1))}`;
  URL.revokeObjectURL = (url: string) => { revoked.push(url); };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const start = () => {
  const hook = renderHook(() => useFullBook(book, style, undefined, () => undefined));
  act(() => { hook.result.current.run(); });
  const run = runs.at(-1);
  if (!run) throw new Error('nothing was typeset');
  return { hook, run };
};

describe('a full-book run', () => {
  it('shows the first pages before the count, and the count only once it comes', async () => {
    const { hook, run } = start();
    act(() => {
      run.options.onPage?.(1, png(1), undefined);
      run.options.onPage?.(2, png(2), undefined);
    });
    await frame();
    expect(hook.result.current.pages).toEqual(['blob:1', 'blob:2']);
    expect(hook.result.current.pageCount).toBe(0);
    act(() => run.options.onPage?.(3, png(3), 3));
    await frame();
    // Shown pages grow a few times a second, not at every frame.
    expect(hook.result.current.pages).toHaveLength(2);
    expect(hook.result.current.pageCount).toBe(3);
    await later();
    expect(hook.result.current.pages).toHaveLength(3);
  });

  it('never shows a run’s late pages over the run that followed it', async () => {
    const { hook, run } = start();
    act(() => { run.options.onPage?.(1, png(1), undefined); });
    await frame();
    act(() => { run.options.onPage?.(2, png(2), undefined); });
    act(() => { hook.result.current.run(); });
    await later();
    expect(hook.result.current.pages).toEqual([]);
  });

  it('drops and releases the pages it holds on a restart, and shows the new setting', async () => {
    const { hook, run } = start();
    act(() => {
      run.options.onPage?.(1, png(1), undefined);
      run.options.onPage?.(3, png(3), undefined);
    });
    await frame();
    expect(hook.result.current.pages).toEqual(['blob:1']);
    act(() => run.options.onRestart?.());
    expect(hook.result.current.pages).toEqual([]);
    expect(revoked).toEqual(['blob:1', 'blob:2']);
    act(() => run.options.onPage?.(1, png(1), undefined));
    await frame();
    expect(hook.result.current.pages).toEqual(['blob:3']);
    act(() => { run.resolve({ pageCount: 1, pages: [], pdf: undefined }); });
    await frame();
    expect(hook.result.current.pages).toEqual(['blob:3']);
    expect(hook.result.current.pageCount).toBe(1);
  });
});
