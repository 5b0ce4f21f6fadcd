import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { setPictureCodec } from '../data/pictures/pictureCodec';
import { CRAFTED_SVG, NOT_IN_DRAWING, encodedKind, encodedSize, fakeCodec, flat, installXmlParser, rasterBytes } from '../data/pictures/testPictures';
import type { Block, BookDocument } from '../publishing/bookDocument';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import { drawsPages, installPrintShell, PRINT_RESOURCES, type PrintShell } from './printShellFake';
import type { PrintStyle } from '../data/design/printStyle';
import { runTypesetter } from './runTypesetter';

installXmlParser();

const PROJECT = '/books/Storm.novel';
const IMAGES = `${PROJECT}/images`;
const SHEET = { width: 432, height: 648, trimWidth: 432, trimHeight: 648, inside: 54, outside: 36, top: 54, bottom: 43, safeGutter: 27, safeEdge: 18 };

const doc = (...blocks: Record<string, unknown>[]): BookDocument => ({
  title: 'Storm',
  author: 'A. Writer',
  wordCount: 1000,
  sceneCount: 1,
  chapterCount: 1,
  blocks: blocks.map((b) => ({ type: 'paragraph', ...b }) as Block),
});
const style = (stored: Record<string, unknown> = {}): PrintStyle => normalizePrintStyle(stored, undefined);

let print: PrintShell | undefined;
const install = (typesetters: Parameters<typeof installPrintShell>[0]): PrintShell => {
  print = installPrintShell(typesetters);
  return print;
};

beforeEach(() => {
  setPictureCodec(fakeCodec());
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  print?.shell.uninstall();
  print = undefined;
  setPictureCodec(undefined);
  vi.restoreAllMocks();
});

const sentArgs = (p: PrintShell, cmd: string): Record<string, unknown> => p.shell.callsOf(cmd)[0]?.args ?? {};
const sentDocument = (p: PrintShell): BookDocument => JSON.parse(String(sentArgs(p, 'typeset_pdf').document)) as BookDocument;

describe('a preview run', () => {
  it('hands each page to onPage as it is drawn and answers the count and sheet', async () => {
    const p = install({ preview: drawsPages(3, SHEET) });
    const seen: [number, string, number | undefined][] = [];
    const result = await runTypesetter(doc(), style(), {
      preview: true,
      bundleDir: PROJECT,
      onPage: (page, png, count) => seen.push([page, new TextDecoder().decode(png), count]),
    });
    expect(seen).toEqual([
      [1, 'png 1', 3],
      [2, 'png 2', 3],
      [3, 'png 3', 3],
    ]);
    expect(result).toEqual({ pageCount: 3, pages: [], pdf: undefined, sheet: SHEET });
    expect(sentArgs(p, 'typeset_preview')).toMatchObject({ resources: PRINT_RESOURCES, bundle: PROJECT, ppi: 96, wanted: [] });
    expect(JSON.parse(String(sentArgs(p, 'typeset_preview').printStyle))).toEqual(style());
    expect(p.disk.printFolders()).toEqual([]);
  });

  it('hands on pages without a count, and a restart after the pages read before it', async () => {
    install({
      preview: (args, context, disk) => {
        const page = (n: number, count: number | null, bytes: string): void => {
          const name = `page-0000${String(n)}.png`;
          disk.put(`${String(args.dir)}/${name}`, bytes);
          context.send(args.onPage, { count, page: n, name });
        };
        page(1, null, 'first try');
        context.send(args.onPage, { restart: true });
        page(1, null, 'png 1');
        page(2, 2, 'png 2');
        return [2, ['page-00001.png', 'page-00002.png'], SHEET];
      },
    });
    const seen: unknown[] = [];
    const result = await runTypesetter(doc(), style(), {
      preview: true,
      onPage: (page, png, count) => seen.push([page, new TextDecoder().decode(png), count]),
      onRestart: () => seen.push('restart'),
    });
    // The first page was overwritten before it was read: what matters is
    // that the restart comes after it, and the final pages after that.
    expect(seen.slice(1)).toEqual(['restart', [1, 'png 1', undefined], [2, 'png 2', 2]]);
    expect(seen[0]).toEqual([1, expect.any(String), undefined]);
    expect(result.pageCount).toBe(2);
  });

  it('reads every page into the answer without onPage, and sends no bundle without a folder', async () => {
    const p = install({ preview: drawsPages(2) });
    const result = await runTypesetter(doc(), style(), { preview: true });
    expect(result.pages.map((b) => new TextDecoder().decode(b))).toEqual(['png 1', 'png 2']);
    expect(sentArgs(p, 'typeset_preview').bundle).toBeNull();
  });

  it('skips a page whose file cannot be read and delivers the rest', async () => {
    const p = install({ preview: drawsPages(3) });
    p.disk.failWith = (cmd, path) => (cmd === 'read_file' && path.endsWith('page-00002.png') ? 'unreadable' : undefined);
    const pages: number[] = [];
    await runTypesetter(doc(), style(), { preview: true, onPage: (page) => pages.push(page) });
    expect(pages).toEqual([1, 3]);
  });

  it.each([
    ['reads the project folder itself when the engine reads every picture', 'photo.png', PROJECT, undefined],
    ['hands the engine a PNG copy of a GIF, so the preview shows it as the PDF will', 'anim.gif', 'copies', 'image/png'],
  ])('%s', async (_name, picture, bundle, kind) => {
    let seen: Uint8Array | undefined;
    const p = install({
      preview: (args, context, disk) => {
        // The picture as the document sent names it.
        const sent = (JSON.parse(String(args.document)) as BookDocument).blocks.find((b) => b.type === 'image');
        seen = sent?.type === 'image' ? disk.files.get(`${String(args.bundle)}/images/${sent.name}`) : undefined;
        return drawsPages(1)(args, context, disk);
      },
    });
    p.disk.put(`${IMAGES}/${picture}`, rasterBytes(100, 50, flat));
    await runTypesetter(doc({ type: 'image', name: picture, alt: '', placement: 'half' }), style(), { preview: true, bundleDir: PROJECT });
    const sent = String(sentArgs(p, 'typeset_preview').bundle);
    expect(bundle === PROJECT ? sent : sent.startsWith('/tmp/quillmere-print-') && 'copies').toBe(bundle);
    expect(seen && encodedKind(seen)).toBe(kind);
    expect(p.disk.printFolders()).toEqual([]);
  });

  it('gives each run a folder of its own, even two started together', async () => {
    const dirs: string[] = [];
    const p = install({
      preview: (args, context, disk) => {
        dirs.push(String(args.dir));
        return drawsPages(1)(args, context, disk);
      },
    });
    await Promise.all([runTypesetter(doc(), style(), { preview: true }), runTypesetter(doc(), style(), { preview: true })]);
    expect(new Set(dirs).size).toBe(2);
    expect(dirs.every((d) => d.startsWith('/tmp/quillmere-print-'))).toBe(true);
    // Each run's folder is made for its user alone.
    expect(p.shell.callsOf('plugin:fs|mkdir').map((c) => c.args.mode)).toEqual([0o700, 0o700]);
  });
});

describe('the run’s folder is removed whatever the outcome', () => {
  const picture = rasterBytes(4000, 10, flat);
  // A picture that cannot be read is left out, named in the warnings, and the book is still set.
  const leftOut = (reason: string) => ({ warnings: [`A picture was left out of the book: \u201ca.png\u201d (${reason}).`] });
  it.each<[string, (p: PrintShell) => void, string | undefined, object?]>([
    ['a PDF that succeeds', () => undefined, undefined],
    ['an engine failure', () => undefined, 'print style: bad member'],
    [
      'a picture copy that cannot be written',
      (p) => {
        p.disk.failWith = (cmd, path) => (cmd === 'write_file' && path.endsWith('/images/a.png') ? 'No space left on device' : undefined);
      },
      'No space left on device',
    ],
    [
      'a picture that cannot be read',
      (p) => {
        p.disk.failWith = (cmd, path) => (cmd === 'read_file' && path === `${IMAGES}/a.png` ? `${path}: Permission denied` : undefined);
      },
      undefined,
      leftOut('Permission denied'),
    ],
    [
      // A sparse file of a shared folder: refused by its size, none of it read.
      'a picture too large to open',
      (p) => {
        p.disk.sizes.set(`${IMAGES}/a.png`, 8 * 1024 ** 3);
      },
      undefined,
      leftOut('too large to open (100 MB)'),
    ],
  ])('%s', async (_name, arrange, failure, answer = {}) => {
    const p = install({
      pdf: () => {
        if (failure === 'print style: bad member') throw new Error(failure);
        return [];
      },
    });
    p.disk.put(`${IMAGES}/a.png`, picture);
    arrange(p);
    const run = runTypesetter(doc({ type: 'image', name: 'a.png', alt: '', placement: 'full' }), style(), {
      pdf: true,
      bundleDir: PROJECT,
    });
    if (failure === undefined) await expect(run).resolves.toMatchObject({ pageCount: 0, pages: [], ...answer });
    else await expect(run).rejects.toThrow(failure);
    expect(p.disk.printFolders()).toEqual([]);
  });

  it('after a failed preview too', async () => {
    const p = install({
      preview: () => {
        throw new Error('unknown trim size: A4');
      },
    });
    await expect(runTypesetter(doc(), style(), { preview: true })).rejects.toThrow('unknown trim size: A4');
    expect(p.disk.printFolders()).toEqual([]);
  });
});

/** A drawing that only draws, told apart by its name. */
const drawing = (name: string) => `<svg xmlns="http://www.w3.org/2000/svg" id="${name}"><path d="M0 0L1 1"/></svg>`;

/** A print shell whose PDF run notes, as text, every file of the run's `images` folder. */
function installCopying(): { p: PrintShell; copied: Map<string, string> } {
  const copied = new Map<string, string>();
  const p = install({
    pdf: (args, _context, disk) => {
      for (const [path, bytes] of disk.files) {
        if (path.startsWith(`${String(args.bundle)}/images/`)) copied.set(path.slice(path.lastIndexOf('/') + 1), new TextDecoder().decode(bytes));
      }
      return [];
    },
  });
  return { p, copied };
}

describe('a PDF run', () => {
  it('answers the PDF bytes and the engine’s warnings, without pages or sheet', async () => {
    install({ pdf: () => ['x.png could not be read: gone'] });
    const result = await runTypesetter(doc(), style(), { pdf: true });
    expect(new TextDecoder().decode(result.pdf)).toBe('%PDF-1.7 fake');
    expect(result).toMatchObject({ pageCount: 0, pages: [], warnings: ['x.png could not be read: gone'] });
    expect(result.sheet).toBeUndefined();
  });

  it('sends the document unchanged with no bundle when the project has no folder', async () => {
    const p = install({ pdf: () => [] });
    const document = doc({ type: 'image', name: 'a.png', alt: '', placement: 'full' });
    await runTypesetter(document, style(), { pdf: true });
    expect(sentArgs(p, 'typeset_pdf').bundle).toBeNull();
    expect(sentDocument(p)).toEqual(document);
  });

  it('copies the pictures reduced for print and leaves out the blocks of a picture that is missing', async () => {
    const copies = new Map<string, Uint8Array>();
    const p = install({
      pdf: (args, _context, disk) => {
        for (const [path, bytes] of disk.files) if (path.startsWith(`${String(args.bundle)}/images/`)) copies.set(path.slice(path.lastIndexOf('/') + 1), bytes);
        return [];
      },
    });
    p.disk.put(`${IMAGES}/wide.png`, rasterBytes(4000, 100, flat));
    p.disk.put(`${IMAGES}/small.png`, rasterBytes(300, 100, flat));
    p.disk.put(`${IMAGES}/anim.gif`, rasterBytes(900, 300, flat));
    p.disk.put(`${IMAGES}/secret.png`, rasterBytes(10, 10, flat));
    const document = doc(
      { type: 'image', name: 'wide.png', alt: '', placement: 'full' },
      { type: 'image', name: 'gone.png', alt: '', placement: 'half' },
      { runs: [{ text: 'between' }] },
      { type: 'image', name: 'small.png', alt: '', placement: 'small' },
      { type: 'image', name: 'anim.gif', alt: '', placement: 'half' },
      { type: 'image', name: '../images/secret.png', alt: '', placement: 'half' },
    );
    const result = await runTypesetter(document, style(), { pdf: true, bundleDir: PROJECT });
    expect(sentDocument(p).blocks.map((b) => (b as unknown as { name?: string }).name ?? b.type)).toEqual([
      'wide.png',
      'paragraph',
      'small.png',
      'anim.png',
    ]);
    expect(String(sentArgs(p, 'typeset_pdf').bundle)).toMatch(/^\/tmp\/quillmere-print-/);
    expect(encodedSize(copies.get('wide.png') ?? new Uint8Array())).toEqual({ width: 1710, height: 43 });
    // Narrow enough already: copied as it is.
    expect(copies.get('small.png')).toEqual(rasterBytes(300, 100, flat));
    // The engine reads no GIF: drawn into PNG at its own size, within the width needed, under a PNG name.
    const gif = copies.get('anim.png') ?? new Uint8Array();
    expect([encodedKind(gif), encodedSize(gif)]).toEqual(['image/png', { width: 856, height: 285 }]);
    expect([...copies.keys()].sort()).toEqual(['anim.png', 'small.png', 'wide.png']);
    expect(result.warnings).toEqual(['A picture was left out of the book: \u201cgone.png\u201d (not found).']);
  });

  it('leaves out every picture and artwork file it cannot read, naming each with its reason, and still sets the book', async () => {
    const { p, copied } = installCopying();
    p.disk.put(`${IMAGES}/fine.png`, rasterBytes(10, 10, flat));
    p.disk.folders.add(`${IMAGES}/dir.png`);
    p.disk.put(`${IMAGES}/huge.png`, rasterBytes(10, 10, flat));
    p.disk.sizes.set(`${IMAGES}/huge.png`, 101 * 1024 * 1024);
    p.disk.put(`${IMAGES}/huge.svg`, '<svg xmlns="http://www.w3.org/2000/svg"/>');
    p.disk.sizes.set(`${IMAGES}/huge.svg`, 1024 * 1024 + 1);
    p.disk.put(`${IMAGES}/noise.webp`, 'not a picture');
    p.disk.put(`${IMAGES}/huge-art.jpg`, 'art');
    p.disk.sizes.set(`${IMAGES}/huge-art.jpg`, 200 * 1024 * 1024);
    p.disk.folders.add(`${IMAGES}/corner.svg`);
    p.disk.failWith = (cmd, path) => (cmd === 'read_file' && p.disk.folders.has(path) ? `${path}: not a regular file` : undefined);
    const picture = (name: string) => ({ type: 'image', name, alt: '', placement: 'half' });
    const document = doc(
      { type: 'chapterBreak', id: 'c1', heading: 'One', subheading: '', overrides: { art: { file: 'huge-art.jpg', placement: 'mark' } } },
      picture('dir.png'), picture('huge.png'), picture('huge.svg'), picture('fine.png'), picture('noise.webp'), picture('line\nbreak.png'),
    );
    const stored = { chapterFrame: { style: 'frame', corner: 'corner.svg' }, chapterVerso: { file: 'gone.jpg', placement: 'fillPage' } };
    const result = await runTypesetter(document, style(stored), { pdf: true, bundleDir: PROJECT });

    expect(result.warnings).toEqual([
      'Some pictures were left out of the book: \u201cdir.png\u201d (not a regular file), \u201chuge.png\u201d (too large to open (100 MB)), ' +
        '\u201chuge.svg\u201d (too large to open (1 MB)), \u201cnoise.webp\u201d (not a picture that can be read), \u201cline?break.png\u201d (a name a book file cannot hold), ' +
        '\u201ccorner.svg\u201d (not a regular file), \u201cgone.jpg\u201d (not found), \u201chuge-art.jpg\u201d (too large to open (100 MB)).',
    ]);
    expect([...copied.keys()]).toEqual(['fine.png']);
    // The engine is asked for nothing that is not there.
    const sent = sentDocument(p);
    expect(sent.blocks.flatMap((b) => (b.type === 'image' ? [b.name] : []))).toEqual(['fine.png']);
    expect(sent.blocks[0]).toMatchObject({ type: 'chapterBreak', overrides: { art: { file: '' } } });
    expect(JSON.parse(String(sentArgs(p, 'typeset_pdf').printStyle))).toMatchObject({ chapterVerso: { file: '' } });
  });

  it('copies the artwork the style and the chapter overrides name, as it is', async () => {
    const { p, copied } = installCopying();
    for (const name of ['scene.svg', 'corner.svg', 'art.png', 'facing.jpg', 'own-art.png']) p.disk.put(`${IMAGES}/${name}`, name.endsWith('.svg') ? drawing(name) : name);
    const stored = {
      customOrnaments: { scene: { file: 'scene.svg' }, part: { file: 'missing.svg' } },
      chapterArt: { file: 'art.png', placement: 'banner' },
      chapterFrame: { style: 'frame', corner: 'corner.svg' },
      chapterVerso: { file: 'facing.jpg', placement: 'fillPage' },
    };
    const document = doc(
      { type: 'chapterBreak', id: 'c1', heading: 'One', subheading: '', overrides: { art: { file: 'own-art.png', placement: 'mark' } } },
      { type: 'chapterBreak', id: 'c2', heading: 'Two', subheading: '', overrides: { verso: { file: '../../etc/passwd.png' } } },
    );
    await runTypesetter(document, style(stored), { pdf: true, bundleDir: PROJECT });
    expect(Object.fromEntries(copied)).toEqual({
      'art.png': 'art.png',
      'corner.svg': drawing('corner.svg'),
      'facing.jpg': 'facing.jpg',
      'own-art.png': 'own-art.png',
      'scene.svg': drawing('scene.svg'),
    });
  });

  it('prints an SVG picture drawn into PNG from its drawing only, under a PNG name the document and style point at', async () => {
    // A codec that draws any SVG it is given as 200 × 50 pixels, noting the text it drew.
    const drawn: string[] = [];
    const raster = fakeCodec();
    setPictureCodec({
      load: (bytes, type) => {
        if (type !== 'image/svg+xml') return raster.load(bytes, type);
        drawn.push(new TextDecoder().decode(bytes));
        return raster.load(rasterBytes(200, 50, flat), 'image/png');
      },
    });
    const copies = new Map<string, Uint8Array>();
    const p = install({
      pdf: (args, _context, disk) => {
        for (const [path, bytes] of disk.files) if (path.startsWith(`${String(args.bundle)}/images/`)) copies.set(path.slice(path.lastIndexOf('/') + 1), bytes);
        return [];
      },
    });
    p.disk.put(`${IMAGES}/scene.svg`, CRAFTED_SVG);
    p.disk.put(`${IMAGES}/drawn.svg`, CRAFTED_SVG);
    // The book names a file of the name the copy would take: the copy takes another.
    p.disk.put(`${IMAGES}/art.svg`, drawing('art.svg'));
    p.disk.put(`${IMAGES}/art.png`, rasterBytes(10, 10, flat));
    p.disk.put(`${IMAGES}/broken.svg`, '<svg');
    const stored = { customOrnaments: { scene: { file: 'scene.svg' } }, chapterArt: { file: 'art.svg', placement: 'banner' } };
    const picture = (name: string) => ({ type: 'image', name, alt: '', placement: 'full' });
    const document = doc(picture('drawn.svg'), picture('broken.svg'), picture('art.png'));
    const result = await runTypesetter(document, style(stored), { pdf: true, bundleDir: PROJECT });

    expect(sentDocument(p).blocks.map((b) => (b as unknown as { name?: string }).name)).toEqual(['drawn.png', 'art.png']);
    expect(JSON.parse(String(sentArgs(p, 'typeset_pdf').printStyle))).toMatchObject({ chapterArt: { file: 'art-2.png' } });
    expect([...copies.keys()].sort()).toEqual(['art-2.png', 'art.png', 'drawn.png', 'scene.svg']);
    for (const name of ['drawn.png', 'art-2.png']) expect(encodedKind(copies.get(name) ?? new Uint8Array())).toBe('image/png');
    // Drawn at the width the print needs.
    expect(encodedSize(copies.get('drawn.png') ?? new Uint8Array()).width).toBeGreaterThan(1000);
    // What was drawn, and the ornament the engine draws itself, are drawing only.
    expect(drawn.length).toBe(2);
    for (const text of [...drawn, new TextDecoder().decode(copies.get('scene.svg'))]) {
      expect(text).toContain('<path d=');
      for (const unwanted of NOT_IN_DRAWING) expect(text).not.toContain(unwanted);
    }
    expect(result.warnings).toEqual(['A picture was left out of the book: \u201cbroken.svg\u201d (not a drawing that can be read).']);
  });
});
