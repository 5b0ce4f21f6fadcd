import { describe, expect, it } from 'vitest';

import { flattenNestedLists, htmlBlocks, takeNotes } from './docxHtml';

describe('flattenNestedLists', () => {
  it.each([
    ['a list nested in an item', '<ul><li>a<ol><li>b</li></ol></li><li>c</li></ul>', '<ul><li>a</li><ol><li>b</li></ol><li>c</li></ul>'],
    ['two levels deep', '<ul><li>a<ul><li>b<ul><li>c</li></ul></li></ul></li></ul>', '<ul><li>a</li><ul><li>b</li><ul><li>c</li></ul></ul></ul>'],
    ['a flat list', '<ul><li>a</li><li>b</li></ul>', '<ul><li>a</li><li>b</li></ul>'],
  ])('%s', (_name, html, expected) => {
    expect(flattenNestedLists(html)).toBe(expected);
  });

  it('lifts tens of thousands of nested lists in one go', () => {
    const count = 40_000;
    const html = `<ul>${'<li>a<ul><li>b</li></ul></li>'.repeat(count)}</ul>`;
    expect(flattenNestedLists(html)).toBe(`<ul>${'<li>a</li><ul><li>b</li></ul>'.repeat(count)}</ul>`);
  });
});

describe('htmlBlocks', () => {
  it('brings a numbered list nested in a bullet list to one level, each item knowing its kind', () => {
    const html = '<ul><li>Bullet\ue0001\ue001<ol><li>First\ue0002\ue001</li><li>Second\ue0003\ue001</li></ol></li><li>Last\ue0004\ue001</li></ul>';
    expect(htmlBlocks(html)).toEqual([
      { tag: 'li', html: '<li>Bullet</li>', mark: 1 },
      { tag: 'li', html: '<li data-ordered="1">First</li>', mark: 2 },
      { tag: 'li', html: '<li data-ordered="1">Second</li>', mark: 3 },
      { tag: 'li', html: '<li>Last</li>', mark: 4 },
    ]);
  });

  it('gives a heading’s content, drops pictures, and keeps paragraphs inside table cells', () => {
    const html = '<h2>Two<img src="" /></h2><table><tr><td><p>Cell</p></td></tr></table>';
    expect(htmlBlocks(html)).toEqual([
      { tag: 'h2', html: 'Two', mark: -1 },
      { tag: 'p', html: '<p>Cell</p>', mark: -1 },
    ]);
  });
});

describe('takeNotes', () => {
  it('moves the notes out, numbered, and takes their marks out of the text', () => {
    const html =
      '<p>Said<sup><a href="#footnote-1" id="footnote-ref-1">[1]</a></sup> and done<sup><a href="#endnote-1" id="endnote-ref-1">[2]</a></sup>.</p>' +
      '<ol><li id="footnote-1"><p>First. <a href="#footnote-ref-1">↑</a></p></li><li id="endnote-1"><p>Second,</p><p>in two. <a href="#endnote-ref-1">↑</a></p></li></ol>';
    expect(takeNotes(html)).toEqual({
      body: '<p>Said and done.</p>',
      notes: ['<p>1. First.</p>', '<p>2. Second,</p>', '<p>in two.</p>'],
    });
  });
});
