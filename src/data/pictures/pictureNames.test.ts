import { describe, expect, it } from 'vitest';

import { newId } from '../records/newId';
import { isBarePictureName, isSafePictureName } from './pictureNames';

describe('newId', () => {
  it('gives distinct lower-case version 4 UUIDs', () => {
    const ids = Array.from({ length: 200 }, newId);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(new Set(ids).size).toBe(ids.length);
  });
});

describe('isBarePictureName', () => {
  it.each<[unknown, boolean]>([
    ['0b5c1f4e-2d3a-4c5b-8e9f-0a1b2c3d4e5f.png', true],
    ['cover.JPG', true],
    ['art.jpeg', true],
    ['ornament.svg', true],
    ['photo.webp', true],
    ['photo.avif', true],
    ['anim.gif', true],
    ['../secret.png', false],
    ['images/cover.png', false],
    ['..\\cover.png', false],
    ['/etc/cover.png', false],
    ['.hidden.png', false],
    ['.png', false],
    ['cover', false],
    ['cover.bmp', false],
    ['cover.png.txt', false],
    ['', false],
    [undefined, false],
    [42, false],
  ])('%j is accepted: %s', (name, expected) => {
    expect(isBarePictureName(name)).toBe(expected);
  });
});

describe('isSafePictureName', () => {
  it.each<[string, boolean]>([
    ['0b5c1f4e-2d3a-4c5b-8e9f-0a1b2c3d4e5f.png', true],
    ['Harbour at dawn, 1907 (copy).jpg', true],
    ['Mühle & Fluß.png', true],
    ['line\nbreak.png', false],
    ['tab\there.png', false],
    ['bell\u0007.png', false],
    ['next\u0085line.png', false],
    ['not-utf8-\uFFFD.png', false],
    ['half-\uD800.png', false],
    ['photo #2.png', false],
    ['why?.png', false],
    ['100%.png', false],
    ['../secret.png', false],
  ])('%j is safe: %s', (name, expected) => {
    expect(isSafePictureName(name)).toBe(expected);
  });
});
