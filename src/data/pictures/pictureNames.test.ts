import { describe, expect, it } from 'vitest';

import { newId } from '../records/newId';
import { isBarePictureName } from './pictureNames';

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
