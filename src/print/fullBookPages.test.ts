import { describe, expect, it } from 'vitest';

import { ArrivingPages } from './fullBookPages';

describe('ArrivingPages', () => {
  it('holds back pages after one that has not arrived', () => {
    const pages = new ArrivingPages();
    pages.put(1, 'p1');
    expect(pages.grownRun()).toEqual(['p1']);
    pages.put(3, 'p3');
    expect(pages.grownRun()).toBeUndefined();
    pages.put(2, 'p2');
    expect(pages.grownRun()).toEqual(['p1', 'p2', 'p3']);
    expect(pages.grownRun()).toBeUndefined();
    expect(pages.delivered).toBe(3);
  });

  it('keeps every address for release, shown or not', () => {
    const pages = new ArrivingPages();
    pages.put(2, 'p2');
    expect(pages.grownRun()).toBeUndefined();
    expect(pages.all()).toEqual([undefined, 'p2']);
  });
});
