import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { appDb } from '../records/db';
import { countMirroredImages, listMirroredImages, mirrorImage } from './imageMirror';
import { diffImageSets, reconcileProjectImages } from './imageReconcile';
import { memoryShell } from '../folders/memoryShell';
import { setPictureCodec } from './pictureCodec';
import {
  deleteProjectImage,
  imageMimeType,
  importProjectImage,
  isImageFileName,
  looksLikeSvgDrawing,
  naturalImageSize,
  projectImageUrl,
  readProjectImage,
} from './projectImages';
import { CRAFTED_SVG, encodedKind, fakeCodec, flat, installXmlParser, LAUGHS_SVG, NOT_IN_DRAWING, photo, rasterBytes } from './testPictures';
import { UNREADABLE_SVG } from './svgDrawing';
import { freshDatabase } from '../records/testSupport';

installXmlParser();

const FOLDER = '/books/Storm.novel';
const IMAGES = `${FOLDER}/images`;
const UUID_NAME = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\.(\w+)$/;

beforeEach(async () => {
  await freshDatabase();
  memoryShell.reset();
  memoryShell.makeFolder(FOLDER);
  setPictureCodec(fakeCodec());
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  setPictureCodec(undefined);
});

function put(path: string, bytes: Uint8Array): void {
  memoryShell.folders.add(path.slice(0, path.lastIndexOf('/')));
  memoryShell.files.set(path, bytes);
}

describe('picture kinds', () => {
  it.each([
    ['cover.PNG', 'image/png'],
    ['a.b.jpeg', 'image/jpeg'],
    ['x.svg', 'image/svg+xml'],
    ['x.bmp', 'application/octet-stream'],
    ['png', 'application/octet-stream'],
    ['/home/a.png/readme', 'application/octet-stream'],
  ])('%s is %s', (name, type) => {
    expect(imageMimeType(name)).toBe(type);
    expect(isImageFileName(name)).toBe(type !== 'application/octet-stream');
  });

  it.each([
    ['<svg><path d="M0 0"/></svg>', true],
    ['<svg>\n<rect width="2"/></svg>', true],
    ['<svg><rectangle/><text>path</text></svg>', false],
  ])('%j has drawing elements: %s', async (text, expected) => {
    memoryShell.writeText('/a.svg', text);
    expect(await looksLikeSvgDrawing('/a.svg')).toBe(expected);
    expect(await looksLikeSvgDrawing('/missing.svg')).toBe(false);
  });

  it('finds drawing elements in the encoding the file declares, and leaves one it cannot read for the import to refuse', async () => {
    const utf16 = '<svg><path d="M0 0"/></svg>'.split('').flatMap((c) => [c.charCodeAt(0), 0]);
    put('/wide.svg', new Uint8Array([0xff, 0xfe, ...utf16]));
    expect(await looksLikeSvgDrawing('/wide.svg')).toBe(true);
    memoryShell.writeText('/odd.svg', '<?xml version="1.0" encoding="x-unheard-of"?><svg/>');
    expect(await looksLikeSvgDrawing('/odd.svg')).toBe(true);
  });
});

describe('importing a picture', () => {
  it.each([
    ['a photograph saved as PNG is stored as JPEG', 'photo.png', rasterBytes(30, 20, photo), 'jpg', 'image/jpeg'],
    ['a flat PNG stays PNG', 'logo.PNG', rasterBytes(30, 20, flat), 'png', 'image/png'],
    ['a JPEG keeps its bytes', 'shot.jpeg', rasterBytes(30, 20, photo), 'jpg', 'image/jpeg'],
    ['an SVG keeps its bytes', 'mark.svg', new TextEncoder().encode('<svg><path/></svg>'), 'svg', 'image/svg+xml'],
    ['an undecodable WebP keeps its kind', 'odd.webp', new Uint8Array([9, 9, 9]), 'webp', 'image/webp'],
  ])('%s', async (_, source, bytes, extension, mime) => {
    put(`/pictures/${source}`, bytes);
    const name = await importProjectImage('p', FOLDER, `/pictures/${source}`);
    expect(UUID_NAME.exec(name)?.[1]).toBe(extension);
    const written = memoryShell.files.get(`${IMAGES}/${name}`);
    const copy = await appDb.images.get(['p', name]);
    expect(copy).toMatchObject({ mime, bytes: written });
    if (mime === 'image/jpeg' && source.endsWith('.png')) expect(written && encodedKind(written)).toBe('image/jpeg');
    else expect(written).toEqual(bytes);
  });

  it.each([
    ['an unsupported extension', 'old.bmp', new Uint8Array([1]), 'Unsupported image type: .bmp'],
    ['an SVG that is no SVG document', 'mark.svg', new TextEncoder().encode('<svg><path></svg>'), UNREADABLE_SVG],
    ['an SVG that declares entities', 'laughs.svg', new TextEncoder().encode(LAUGHS_SVG), UNREADABLE_SVG],
    // The shell shows bytes that were no UTF-8 as U+FFFD: that name reaches no file, or another one.
    ['a name that was no UTF-8', 'caf\uFFFD.png', rasterBytes(2, 2, flat), 'holds characters that cannot be read'],
    ['a name with a line break', 'two\nlines.png', rasterBytes(2, 2, flat), 'The name of /pictures/two?lines.png holds characters'],
  ])('refuses %s and writes nothing', async (_, source, bytes, message) => {
    put(`/pictures/${source}`, bytes);
    await expect(importProjectImage('p', FOLDER, `/pictures/${source}`)).rejects.toThrow(message);
    expect([...memoryShell.files.keys()]).toEqual([`/pictures/${source}`]);
    expect(await countMirroredImages('p')).toBe(0);
  });

  it('stores an SVG that does more than draw as drawing only, on disk and in the database', async () => {
    put('/pictures/band.svg', new TextEncoder().encode(CRAFTED_SVG));
    const name = await importProjectImage('p', FOLDER, '/pictures/band.svg');
    const written = new TextDecoder().decode(memoryShell.files.get(`${IMAGES}/${name}`));
    expect(written).toContain('<path d="M0 8L80 8L80 12L0 12Z"');
    for (const text of NOT_IN_DRAWING) expect(written, text).not.toContain(text);
    expect(new TextDecoder().decode((await appDb.images.get(['p', name]))?.bytes)).toBe(written);
  });
});

describe('reading and removing pictures', () => {
  const bytes = new Uint8Array([1, 2, 3]);

  it('reads the database copy when the file is gone, and copies in a file found only on disk', async () => {
    await mirrorImage('p', 'kept.png', bytes, 'image/png');
    expect(await readProjectImage('p', FOLDER, 'kept.png')).toEqual(bytes);
    put(`${IMAGES}/disk.jpg`, bytes);
    expect(await readProjectImage('p', FOLDER, 'disk.jpg')).toEqual(bytes);
    expect(await appDb.images.get(['p', 'disk.jpg'])).toMatchObject({ mime: 'image/jpeg' });
    expect(await readProjectImage('p', FOLDER, 'nowhere.png')).toBeUndefined();
  });

  it.each(['../secret.png', '/etc/passwd.png', '..\\x.png', '.hidden.png', 'notes.txt'])(
    'never joins the name %j to a path',
    async (name) => {
      put(`/books/secret.png`, bytes);
      memoryShell.calls.length = 0;
      expect(await readProjectImage('p', FOLDER, name)).toBeUndefined();
      expect(await projectImageUrl('p', FOLDER, name)).toBeUndefined();
      await deleteProjectImage('p', FOLDER, name);
      expect(memoryShell.calls).toEqual([]);
      expect(memoryShell.files.has('/books/secret.png')).toBe(true);
    },
  );

  it('deletes the copy and the file, and only the copy without a folder', async () => {
    put(`${IMAGES}/a.png`, bytes);
    await mirrorImage('p', 'a.png', bytes, 'image/png');
    await mirrorImage('p', 'b.png', bytes, 'image/png');
    put(`${IMAGES}/b.png`, bytes);
    await deleteProjectImage('p', FOLDER, 'a.png');
    await deleteProjectImage('p', undefined, 'b.png');
    expect(await listMirroredImages('p')).toEqual([]);
    expect([...memoryShell.files.keys()]).toEqual([`${IMAGES}/b.png`]);
  });

  it('makes one address per picture and keeps it', async () => {
    await mirrorImage('p', 'a.png', bytes, 'image/png');
    const [first, second] = await Promise.all([projectImageUrl('p', FOLDER, 'a.png'), projectImageUrl('p', FOLDER, 'a.png')]);
    expect(first).toMatch(/^blob:/);
    expect(second).toBe(first);
    await appDb.images.clear();
    expect(await projectImageUrl('p', FOLDER, 'a.png')).toBe(first);
    // A picture not found is looked for again next time.
    expect(await projectImageUrl('p', FOLDER, 'late.png')).toBeUndefined();
    put(`${IMAGES}/late.png`, bytes);
    expect(await projectImageUrl('p', FOLDER, 'late.png')).toMatch(/^blob:/);
  });

  it('measures a picture, and gives nothing for one that does not decode', async () => {
    await mirrorImage('p', 'a.png', rasterBytes(30, 20, flat), 'image/png');
    await mirrorImage('p', 'b.png', new Uint8Array([0]), 'image/png');
    expect(await naturalImageSize('p', FOLDER, 'a.png')).toEqual({ width: 30, height: 20 });
    expect(await naturalImageSize('p', FOLDER, 'b.png')).toBeUndefined();
  });
});

// A folder from someone else may hold an SVG whose entities nest until a few
// hundred bytes stand for gigabytes; the web view would expand them as it
// shows or draws the picture.
describe('an SVG in the folder that declares entities', () => {
  const text = (bytes: Uint8Array | undefined) => new TextDecoder().decode(bytes);
  const STANDARD = '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">';

  it('is neither shown nor drawn, while one that only names the standard is shown without that', async () => {
    put(`${IMAGES}/laughs.svg`, new TextEncoder().encode(LAUGHS_SVG));
    put(`${IMAGES}/plain.svg`, new TextEncoder().encode(`${STANDARD}\n<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>`));
    const codec = fakeCodec();
    const load = vi.spyOn(codec, 'load');
    setPictureCodec(codec);
    const shown = vi.spyOn(URL, 'createObjectURL');

    expect(await projectImageUrl('p', FOLDER, 'laughs.svg')).toBeUndefined();
    expect(await naturalImageSize('p', FOLDER, 'laughs.svg')).toBeUndefined();
    expect(shown).not.toHaveBeenCalled();
    expect(load).not.toHaveBeenCalled();

    expect(await projectImageUrl('p', FOLDER, 'plain.svg')).toMatch(/^blob:/);
    await naturalImageSize('p', FOLDER, 'plain.svg');
    const blob = shown.mock.calls[0]?.[0] as Blob;
    expect(blob.type).toBe('image/svg+xml');
    expect(await blob.text()).toBe('\n<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>');
    expect(load.mock.calls.map(([bytes]) => text(bytes).includes('DOCTYPE'))).toEqual([false]);
    shown.mockRestore();
  });
});

describe('reconciling the folder and the database', () => {
  const bytes = new Uint8Array([7]);

  it('lists what each side lacks, restoring only the chosen names', () => {
    expect(diffImageSets(['a.png', 'b.png'], ['b.png', 'c.png', 'd.png'], new Set(['c.png']))).toEqual({
      toMirror: ['a.png'],
      toRestore: ['c.png'],
    });
  });

  it('writes a deleted file back and copies new files in, deleting nothing', async () => {
    await mirrorImage('p', 'gone.png', bytes, 'image/png');
    await mirrorImage('p', 'unused.png', bytes, 'image/png');
    put(`${IMAGES}/new.svg`, bytes);
    put(`${IMAGES}/notes.txt`, bytes);
    const restricted = await reconcileProjectImages('p', FOLDER, new Set(['gone.png']));
    expect(restricted).toEqual({ mirrored: 1, restored: 1 });
    expect(memoryShell.files.get(`${IMAGES}/gone.png`)).toEqual(bytes);
    expect(memoryShell.files.has(`${IMAGES}/unused.png`)).toBe(false);
    expect((await listMirroredImages('p')).sort()).toEqual(['gone.png', 'new.svg', 'unused.png']);
    expect(await reconcileProjectImages('p', FOLDER)).toEqual({ mirrored: 0, restored: 1 });
    expect(memoryShell.files.has(`${IMAGES}/notes.txt`)).toBe(true);
  });

  it('creates the images folder when it has gone', async () => {
    await mirrorImage('p', 'a.png', bytes, 'image/png');
    memoryShell.makeFolder('/elsewhere/New.novel');
    expect(await reconcileProjectImages('p', '/elsewhere/New.novel')).toEqual({ mirrored: 0, restored: 1 });
    expect(memoryShell.files.get('/elsewhere/New.novel/images/a.png')).toEqual(bytes);
  });

  it('goes on past a picture it cannot write, and answers which and why', async () => {
    await mirrorImage('p', 'a.png', bytes, 'image/png');
    await mirrorImage('p', 'b.png', bytes, 'image/png');
    await mirrorImage('p', 'c.png', bytes, 'image/png');
    memoryShell.failWith = (op, path) => (op === 'writeFile' && path.endsWith('b.png') ? `${path}: disk full` : undefined);
    expect(await reconcileProjectImages('p', FOLDER)).toEqual({ mirrored: 0, restored: 2, unwritten: [{ name: 'b.png', reason: 'disk full' }] });
    expect(memoryShell.files.has(`${IMAGES}/c.png`)).toBe(true);
  });

  it('stops when the folder cannot be listed and answers what it did', async () => {
    memoryShell.folders.add(IMAGES);
    memoryShell.failWith = (op) => (op === 'readDir' ? 'Permission denied' : undefined);
    expect(await reconcileProjectImages('p', FOLDER)).toEqual({ mirrored: 0, restored: 0, failure: 'Permission denied' });
    expect(console.warn).toHaveBeenCalledWith('Could not reconcile the images folder:', expect.any(Error));
  });

  it('does nothing outside the desktop shell', async () => {
    memoryShell.desktop = false;
    await mirrorImage('p', 'a.png', bytes, 'image/png');
    expect(await reconcileProjectImages('p', FOLDER)).toEqual({ mirrored: 0, restored: 0 });
  });
});
