import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { DOWNSCALE_QUALITY, JPEG_QUALITY, downscaleImage, downscaleWidth, isPhotoLike, normalizeImageBytes } from './imageBytes';
import { setPictureCodec } from './pictureCodec';
import { encodedKind, encodedSize, fakeCodec, flat, installXmlParser, photo, rasterBytes, type FakeCodec } from './testPictures';

installXmlParser();

let codec: FakeCodec;

const withAlpha = ([r, g, b]: readonly number[], alpha: number) => [r ?? 0, g ?? 0, b ?? 0, alpha] as const;
beforeEach(() => {
  codec = fakeCodec();
  setPictureCodec(codec);
});
afterEach(() => {
  setPictureCodec(undefined);
});

describe('isPhotoLike', () => {
  const pixels = (width: number, height: number, pixel: Parameters<typeof rasterBytes>[2]) => ({
    pixels: rasterBytes(width, height, pixel).subarray(7),
    width,
  });

  // A row of 11 black pixels with grey ones at the given places: each grey
  // pixel inside the row makes two of the ten neighbour pairs differ.
  const greyAt = (...xs: number[]) => pixels(11, 4, (x) => (xs.includes(x) ? [9, 9, 9, 255] : [0, 0, 0, 255]));

  it.each([
    { name: 'an opaque photograph', picture: pixels(40, 30, photo), expected: true },
    { name: 'a flat graphic', picture: pixels(40, 30, flat), expected: false },
    {
      name: 'a photograph with one pixel of alpha 249',
      picture: pixels(40, 30, (x, y) => (x === 5 && y === 5 ? [1, 2, 3, 249] : photo(x, y))),
      expected: false,
    },
    {
      name: 'a photograph with alpha 250 throughout',
      picture: pixels(40, 30, (x, y) => withAlpha(photo(x, y), 250)),
      expected: true,
    },
    { name: 'a picture one pixel wide', picture: pixels(1, 300, photo), expected: false },
    { name: 'exactly 80 % equal neighbours', picture: greyAt(5), expected: false },
    { name: '70 % equal neighbours', picture: greyAt(5, 10), expected: true },
    { name: 'no pixels', picture: { pixels: new Uint8Array(0), width: 0 }, expected: false },
  ])('$name → $expected', ({ picture, expected }) => {
    expect(isPhotoLike(picture)).toBe(expected);
  });

  it('samples about 128 rows of a tall picture', () => {
    // Every row but the sampled ones is flat; the sampled rows (0, 2, 4 …) are photographic.
    const tall = pixels(20, 256, (x, y) => (y % 2 === 0 ? photo(x, y) : flat()));
    expect(isPhotoLike(tall)).toBe(true);
  });
});

describe('normalizeImageBytes', () => {
  it.each<[string, Uint8Array, string, string]>([
    ['a photograph saved as PNG becomes JPEG', rasterBytes(32, 24, photo), 'image/png', 'image/jpeg'],
    ['a transparent PNG stays PNG', rasterBytes(32, 24, (x, y) => withAlpha(photo(x, y), x === 0 ? 0 : 255)), 'image/png', 'image/png'],
    ['a flat GIF becomes PNG', rasterBytes(32, 24, flat), 'image/gif', 'image/png'],
    ['a photographic WebP becomes JPEG', rasterBytes(32, 24, photo), 'image/webp', 'image/jpeg'],
  ])('%s', async (_, bytes, type, stored) => {
    const result = await normalizeImageBytes(bytes, type);
    expect(result.mime).toBe(stored);
    if (stored !== type) {
      expect(encodedKind(result.bytes)).toBe(stored);
      expect(codec.encodes).toEqual([{ type: stored, quality: JPEG_QUALITY }]);
    } else {
      expect(result.bytes).toBe(bytes);
    }
  });

  it.each([
    ['SVG', 'image/svg+xml', new TextEncoder().encode('<svg><rect/></svg>')],
    ['JPEG', 'image/jpeg', rasterBytes(8, 8, flat)],
    ['an undecodable AVIF', 'image/avif', new Uint8Array([1, 2, 3])],
  ])('keeps %s as it is', async (_, type, bytes) => {
    expect(await normalizeImageBytes(bytes, type)).toEqual({ bytes, mime: type });
    expect(codec.encodes).toEqual([]);
  });

  it('keeps the picture when encoding fails', async () => {
    codec.failEncoding = true;
    const bytes = rasterBytes(16, 16, photo);
    expect(await normalizeImageBytes(bytes, 'image/png')).toEqual({ bytes, mime: 'image/png' });
  });
});

describe('downscaling', () => {
  it.each([
    [3000, 1200, 1200],
    [1200, 1200, undefined],
    [800, 1200, undefined],
    [0, 1200, undefined],
    [800, 0, undefined],
  ])('a picture %i wide with a maximum of %i gets width %s', (natural, maximum, expected) => {
    expect(downscaleWidth(natural, maximum)).toBe(expected);
  });

  it('reduces a picture in proportion, JPEG as JPEG and others as PNG', async () => {
    const jpeg = await downscaleImage(rasterBytes(300, 200, photo), 'image/jpeg', 100);
    expect([encodedKind(jpeg), encodedSize(jpeg)]).toEqual(['image/jpeg', { width: 100, height: 67 }]);
    const gif = await downscaleImage(rasterBytes(300, 200, flat), 'image/gif', 150);
    expect([encodedKind(gif), encodedSize(gif)]).toEqual(['image/png', { width: 150, height: 100 }]);
    expect(codec.encodes.map((e) => e.quality)).toEqual([DOWNSCALE_QUALITY, DOWNSCALE_QUALITY]);
  });

  it('returns the bytes unchanged when nothing is to be done or it fails', async () => {
    const narrow = rasterBytes(100, 50, photo);
    expect(await downscaleImage(narrow, 'image/png', 100)).toBe(narrow);
    const svg = new TextEncoder().encode('<svg/>');
    expect(await downscaleImage(svg, 'image/svg+xml', 10)).toBe(svg);
    codec.failEncoding = true;
    const wide = rasterBytes(300, 50, photo);
    expect(await downscaleImage(wide, 'image/png', 100)).toBe(wide);
  });
});
