// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';

import { resolveBookImages } from './resolveBookImages';

describe('resolveBookImages', () => {
  it('swaps in the addresses found, leaves others, and stops once the preview is gone', async () => {
    const root = document.createElement('div');
    root.innerHTML = '<img src="images/a&amp;b.png"><img src="images/missing.png"><img src="https://x.org/c.png"><img src="images/late.png">';
    const token = { done: false };
    const asked: string[] = [];
    await resolveBookImages(root, (name) => {
      asked.push(name);
      if (name === 'late.png') token.done = true;
      return Promise.resolve(name === 'missing.png' ? undefined : `blob:${name}`);
    }, token);
    expect(asked).toEqual(['a&b.png', 'missing.png', 'late.png']);
    expect(Array.from(root.querySelectorAll('img'), (img) => img.getAttribute('src'))).toEqual([
      'blob:a&b.png', 'images/missing.png', 'https://x.org/c.png', 'images/late.png',
    ]);
  });
});
