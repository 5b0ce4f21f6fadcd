import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { memoryShell } from '../data/folders/memoryShell';
import type { UnusablePicture } from '../data/pictures/unusablePictures';
import { mirrorImage } from '../data/pictures/imageMirror';
import { setPictureCodec } from '../data/pictures/pictureCodec';
import { encodedKind, encodedSize, fakeCodec, flat, photo, rasterBytes } from '../data/pictures/testPictures';
import type { BookDocument } from './bookDocument';
import { epubCover, epubPictures, manuscriptPictures } from './exportPictures';

const source = { projectId: 'book', folder: undefined };
const documentWith = (...names: string[]): BookDocument => ({
  title: '', author: '', wordCount: 0, sceneCount: 0, chapterCount: 0,
  blocks: names.map((name) => ({ type: 'image', name, alt: '', placement: 'full' })),
});

beforeEach(async () => {
  memoryShell.reset();
  setPictureCodec(fakeCodec());
  await mirrorImage('book', 'wide.gif', rasterBytes(3000, 1000, flat), 'image/gif');
  await mirrorImage('book', 'small.jpg', rasterBytes(300, 200, photo), 'image/jpeg');
  await mirrorImage('book', 'p.webp', rasterBytes(20, 10, flat), 'image/webp');
  await mirrorImage('book', 'broken.avif', new Uint8Array([1, 2, 3]), 'image/avif');
});
afterEach(() => { setPictureCodec(undefined); });

describe('pictures for the Word file', () => {
  it('reduces a wide picture to PNG at the widest size, keeps small ones and passes over other kinds and missing ones', async () => {
    const pictures = await manuscriptPictures(source, documentWith('wide.gif', 'small.jpg', 'p.webp', 'missing.png'));
    expect([...pictures.keys()]).toEqual(['wide.gif', 'small.jpg']);
    const wide = pictures.get('wide.gif');
    expect(wide?.type).toBe('png');
    expect(wide?.ratio).toBe(3);
    expect(encodedKind(wide?.data ?? new Uint8Array())).toBe('image/png');
    expect(encodedSize(wide?.data ?? new Uint8Array()).width).toBe(1950);
    expect(pictures.get('small.jpg')?.type).toBe('jpg');
  });

  it('has none without an open project', async () => {
    expect((await manuscriptPictures(undefined, documentWith('small.jpg'))).size).toBe(0);
  });
});

describe('pictures for the EPUB', () => {
  it('re-encodes WebP as PNG, keeps core types and passes over what cannot be decoded', async () => {
    const pictures = await epubPictures(source, documentWith('p.webp', 'small.jpg', 'broken.avif'));
    expect([...pictures].map(([name, p]) => [name, p.mime])).toEqual([['p.webp', 'image/png'], ['small.jpg', 'image/jpeg']]);
    expect(encodedKind(pictures.get('p.webp')?.data ?? new Uint8Array())).toBe('image/png');
    expect(await epubCover(source, 'p.webp')).toMatchObject({ name: 'p.webp', mime: 'image/png' });
    expect(await epubCover(source, 'broken.avif')).toBeUndefined();
  });

  it('reduces a picture wider than a device needs, listing the type of the bytes it now holds', async () => {
    await mirrorImage('book', 'wide.webp', rasterBytes(2400, 1200, flat), 'image/webp');
    const pictures = await epubPictures(source, documentWith('wide.webp', 'wide.gif'));
    for (const name of ['wide.webp', 'wide.gif']) {
      const picture = pictures.get(name);
      expect(picture?.mime).toBe('image/png');
      expect(encodedKind(picture?.data ?? new Uint8Array())).toBe('image/png');
      expect(encodedSize(picture?.data ?? new Uint8Array()).width).toBe(1600);
    }
  });
});

describe('pictures an export cannot use', () => {
  const FOLDER = '/books/Storm.novel';
  const IMAGES = `${FOLDER}/images`;
  const inFolder = { projectId: 'book', folder: FOLDER };

  beforeEach(() => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    memoryShell.folders.add(FOLDER);
    memoryShell.folders.add(IMAGES);
    memoryShell.folders.add(`${IMAGES}/dir.png`);
    memoryShell.files.set(`${IMAGES}/huge.png`, rasterBytes(2, 2, flat));
    memoryShell.sizes.set(`${IMAGES}/huge.png`, 101 * 1024 * 1024);
    memoryShell.files.set(`${IMAGES}/huge.svg`, new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg"/>'));
    memoryShell.sizes.set(`${IMAGES}/huge.svg`, 1024 * 1024 + 1);
    memoryShell.files.set(`${IMAGES}/line\nbreak.png`, rasterBytes(2, 2, flat));
    memoryShell.failWith = (op, path) => (op === 'readFile' && memoryShell.folders.has(path) ? `${path}: not a regular file` : undefined);
  });

  const names = ['small.jpg', 'dir.png', 'huge.png', 'huge.svg', 'gone.png', 'broken.avif', 'line\nbreak.png'];
  const unusable: UnusablePicture[] = [
    { name: 'dir.png', reason: 'not a regular file' },
    { name: 'huge.png', reason: 'too large to open (100 MB)' },
    { name: 'huge.svg', reason: 'too large to open (1 MB)' },
    { name: 'gone.png', reason: 'not found' },
    { name: 'broken.avif', reason: 'not a picture that can be read' },
    { name: 'line\nbreak.png', reason: 'a name a book file cannot hold' },
  ];

  it('leaves each out of the EPUB, its cover included, and names it with its reason', async () => {
    const leftOut: UnusablePicture[] = [];
    expect(await epubCover(inFolder, 'huge.png', leftOut)).toBeUndefined();
    const pictures = await epubPictures(inFolder, documentWith(...names), leftOut);
    expect([...pictures.keys()]).toEqual(['small.jpg']);
    expect(leftOut).toEqual([{ name: 'huge.png', reason: 'too large to open (100 MB)' }, ...unusable]);
  });

  it('leaves each out of the Word file, with the kinds it does not take, and names it with its reason', async () => {
    const leftOut: UnusablePicture[] = [];
    const pictures = await manuscriptPictures(inFolder, documentWith(...names, 'p.webp'), leftOut);
    expect([...pictures.keys()]).toEqual(['small.jpg']);
    const notInWord = (name: string) => ({ name, reason: 'a kind a Word file does not take' });
    expect(leftOut).toEqual([unusable[0], unusable[1], notInWord('huge.svg'), unusable[3], notInWord('broken.avif'), unusable[5], notInWord('p.webp')]);
  });
});
