import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { BookDocument } from '../publishing/bookDocument';
import { CLOSE_REMOVAL_WAIT_MS, removeLivePrintFolders } from './livePrintFolders';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import { halfwayPreview, installPrintShell, TEMP, type PrintShell } from './printShellFake';
import { runTypesetter } from './runTypesetter';

const DOC: BookDocument = { title: 'Storm', author: 'A. Writer', wordCount: 10, sceneCount: 1, chapterCount: 1, blocks: [] };
const STYLE = normalizePrintStyle({}, undefined);
const OTHER_COPY = `${TEMP}/quillmere-print-1700000000000-0123456789abcdef`;

let print: PrintShell | undefined;
beforeEach(() => { vi.spyOn(console, 'warn').mockImplementation(() => undefined); });
afterEach(async () => {
  // Nothing listed may leak into the next test.
  await removeLivePrintFolders();
  print?.shell.uninstall();
  print = undefined;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('closing during a print run', () => {
  it('removes the folder of a preview cut short, and only that window’s own', async () => {
    const engine = halfwayPreview();
    print = installPrintShell({ preview: engine.command });
    print.disk.folders.add(OTHER_COPY);
    const pages: number[] = [];
    const run = runTypesetter(DOC, STYLE, { preview: true, onPage: (page) => pages.push(page) });
    await engine.firstPage;
    expect(print.disk.printFolders()).toHaveLength(2);

    await removeLivePrintFolders();
    expect(print.disk.printFolders()).toEqual([OTHER_COPY]);

    // The engine goes on, meets the missing folder and fails; the run does
    // not make its folder again nor remove it a second time.
    engine.resume();
    await expect(run).rejects.toThrow('No such file or directory');
    expect(print.disk.printFolders()).toEqual([OTHER_COPY]);
    expect(print.shell.callsOf('plugin:fs|remove')).toHaveLength(1);
    expect(pages).toEqual([1]);
  });

  it('removes the folder of a PDF run cut short while its pictures are copied', async () => {
    let closed: Promise<void> | undefined;
    print = installPrintShell({ pdf: () => [] });
    print.disk.put('/books/Storm.novel/images/scene.svg', '<svg/>');
    print.disk.put('/books/Storm.novel/images/art.png', 'png');
    const disk = print.disk;
    disk.failWith = (cmd, path) => {
      // The window closes as the first artwork is being checked.
      if (cmd === 'exists' && path.endsWith('/images/scene.svg')) closed ??= removeLivePrintFolders();
      return undefined;
    };
    const style = normalizePrintStyle({ customOrnaments: { scene: { file: 'scene.svg' } }, chapterArt: { file: 'art.png' } }, undefined);
    const run = runTypesetter(DOC, style, { pdf: true, bundleDir: '/books/Storm.novel' });
    await expect(run).rejects.toThrow();
    await closed;
    expect(disk.printFolders()).toEqual([]);
    expect(print.shell.callsOf('typeset_pdf')).toHaveLength(0);
  });

  it.each([1, 6])('tries again when the engine writes into the folder while it is being removed (%i times)', async (times) => {
    const engine = halfwayPreview();
    print = installPrintShell({ preview: engine.command });
    const disk = print.disk;
    let refusals = times;
    disk.failWith = (cmd) => (cmd === 'remove' && refusals-- > 0 ? 'Directory not empty' : undefined);
    const run = runTypesetter(DOC, STYLE, { preview: true, onPage: () => undefined });
    await engine.firstPage;
    await removeLivePrintFolders();
    expect(disk.printFolders()).toEqual([]);
    engine.resume();
    await expect(run).rejects.toThrow();
  });

  it.each<[string, Record<string, () => unknown>]>([
    ['fails every time', { 'plugin:fs|remove': () => { throw new Error('Permission denied'); } }],
    ['never answers', { 'plugin:fs|remove': () => new Promise(() => undefined) }],
  ])('lets the window close when removing a folder %s', async (_name, remove) => {
    const engine = halfwayPreview();
    print = installPrintShell({ preview: engine.command }, remove);
    const run = runTypesetter(DOC, STYLE, { preview: true, onPage: () => undefined });
    await engine.firstPage;
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const closing = removeLivePrintFolders();
    await vi.advanceTimersByTimeAsync(CLOSE_REMOVAL_WAIT_MS);
    await expect(closing).resolves.toBeUndefined();
    expect(console.warn).toHaveBeenCalled();
    engine.resume();
    await run.catch(() => undefined);
  });
});
