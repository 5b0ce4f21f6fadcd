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

  it('drops every page on a restart and shows the new setting from page 1', () => {
    const pages = new ArrivingPages();
    pages.put(1, 'old1');
    pages.put(2, 'old2');
    pages.put(4, 'old4');
    expect(pages.grownRun()).toEqual(['old1', 'old2']);
    expect(pages.restart()).toEqual(['old1', 'old2', undefined, 'old4']);
    expect(pages.all()).toEqual([]);
    expect(pages.delivered).toBe(0);
    // A page the old setting had shown does not count as shown any more.
    pages.put(2, 'new2');
    expect(pages.grownRun()).toBeUndefined();
    pages.put(1, 'new1');
    expect(pages.grownRun()).toEqual(['new1', 'new2']);
  });

  it('keeps every address for release, shown or not', () => {
    const pages = new ArrivingPages();
    pages.put(2, 'p2');
    expect(pages.grownRun()).toBeUndefined();
    expect(pages.all()).toEqual([undefined, 'p2']);
  });
});
