import { describe, expect, it } from 'vitest';

import { countPhrase, discardQuestion, shapePhrase } from './importSummary';

describe('import sentences', () => {
  it.each([
    [0, 'chapter', '0 chapters'],
    [1, 'scene', '1 scene'],
    [1234, 'scene', '1,234 scenes'],
    [1, 'entity', '1 entity'],
    [2, 'entity', '2 entities'],
  ] as const)('%d %s', (count, noun, text) => {
    expect(countPhrase(count, noun)).toBe(text);
  });

  it.each([
    [{ parts: 1, chapters: 12, scenes: 40 }, '12 chapters and 40 scenes'],
    [{ parts: 3, chapters: 12, scenes: 40 }, '3 parts, 12 chapters and 40 scenes'],
    [{ parts: 0, chapters: 0, scenes: 0 }, '0 chapters and 0 scenes'],
  ])('shape %o', (counts, text) => {
    expect(shapePhrase(counts)).toBe(text);
  });

  it('lists entries in the discard question only when there are some', () => {
    const counts = { parts: 1, chapters: 2, scenes: 1 };
    expect(discardQuestion(counts, 0)).toMatch(/^The 2 chapters, 1 scene you have arranged here will be gone/);
    expect(discardQuestion(counts, 3)).toMatch(/^The 2 chapters, 1 scene, 3 entities you have/);
  });
});
