import { describe, expect, it } from 'vitest';

import { listDropIndex } from './listDropIndex';

describe('listDropIndex', () => {
  it.each([
    ['first onto third lands third', 'a', 'c', 2],
    ['fourth onto first lands first', 'd', 'a', 0],
    ['down by one lands after the target', 'b', 'c', 2],
    ['up by one lands before the target', 'c', 'b', 1],
    ['onto the last appends', 'a', 'd', 3],
    ['onto itself changes nothing', 'b', 'b', undefined],
    ['onto a missing row changes nothing', 'b', 'x', undefined],
    ['a vanished row changes nothing', 'x', 'b', undefined],
  ])('%s', (_name, dragged, target, expected) => {
    expect(listDropIndex(['a', 'b', 'c', 'd'], dragged, target)).toBe(expected);
  });
});
