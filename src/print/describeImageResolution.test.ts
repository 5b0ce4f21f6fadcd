import 'fake-indexeddb/auto';

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { mirrorImage } from '../data/pictures/imageMirror';
import { setPictureCodec } from '../data/pictures/pictureCodec';
import { fakeCodec, flat, rasterBytes } from '../data/pictures/testPictures';
import { freshDatabase } from '../data/records/testSupport';
import { describeImageResolution } from './describeImageResolution';
import { pdfFileName } from './pdfFileName';

const BOOK = 'book-1';

beforeEach(async () => {
  await freshDatabase();
  setPictureCodec(fakeCodec());
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  await mirrorImage(BOOK, 'wide.png', rasterBytes(2000, 10, flat), 'image/png');
  await mirrorImage(BOOK, 'narrow.png', rasterBytes(1000, 10, flat), 'image/png');
  await mirrorImage(BOOK, 'tiny.png', rasterBytes(200, 10, flat), 'image/png');
  await mirrorImage(BOOK, 'broken.png', new Uint8Array([1, 2, 3]), 'image/png');
});
afterEach(() => {
  setPictureCodec(undefined);
  vi.restoreAllMocks();
});

describe('describeImageResolution', () => {
  it.each([
    ['wide.png', 'full', { grade: 'good', text: 'Above 300 ppi — good for print' }],
    ['narrow.png', 'full', { grade: 'low', text: '211 ppi — re-export at 1,425 px wide' }],
    ['tiny.png', 'half', { grade: 'poor', text: '84 ppi — re-export at 713 px wide' }],
    ['drawing.SVG', 'full', { grade: 'vector', text: 'Vector — sharp at any size' }],
    ['broken.png', 'full', undefined],
    ['absent.png', 'full', undefined],
  ])('%s placed %s', async (name, placement, note) => {
    expect(await describeImageResolution(BOOK, undefined, 0, undefined, name, placement)).toEqual(note);
  });

  it('reads the stored print style and the book’s length, and needs a project and a name', async () => {
    // 5 × 8 with wide margins: a narrower measure needs fewer pixels.
    const stored = { page: { trimId: '5x8', margins: { outside: 1 } }, bodyPt: 'eleven' };
    expect(await describeImageResolution(BOOK, undefined, 0, stored, 'narrow.png', 'full')).toEqual({
      grade: 'good',
      text: 'Above 300 ppi — good for print',
    });
    // At 200,000 words the automatic gutter has risen and the measure shrunk.
    expect((await describeImageResolution(BOOK, undefined, 200_000, undefined, 'narrow.png', 'full'))?.text).toBe(
      '222 ppi — re-export at 1,350 px wide',
    );
    expect(await describeImageResolution(undefined, undefined, 0, undefined, 'wide.png', 'full')).toBeUndefined();
    expect(await describeImageResolution(BOOK, undefined, 0, undefined, '', 'full')).toBeUndefined();
  });
});

describe('pdfFileName', () => {
  it.each([
    ['Storm', 'Storm.pdf'],
    ['', 'book.pdf'],
    ['   ', 'book.pdf'],
    ['Up/Down: A Tale', 'Up Down A Tale.pdf'],
    ['..hidden', 'hidden.pdf'],
    ['../../etc/passwd', 'etc passwd.pdf'],
    ['Line\none\u0007', 'Line one.pdf'],
    ['...', 'book.pdf'],
  ])('%j → %s', (title, name) => {
    expect(pdfFileName(title)).toBe(name);
  });
});
