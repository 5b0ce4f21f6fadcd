import { afterEach, beforeEach, describe, expect, it } from 'vitest';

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
