import { describe, expect, it } from 'vitest';

import type { Block, BookDocument } from '../publishing/bookDocument';
import { normalizeChapterOverrides, usableDocument } from './usableDocument';

describe('normalizeChapterOverrides', () => {
  it.each<[string, unknown, unknown]>([
    ['nothing stored', undefined, undefined],
    ['a list', ['star'], undefined],
    ['every member good', { ornament: 'star', sceneOrnament: 'none', dropCap: 'raised', dropCapLines: 2 }, { ornament: 'star', sceneOrnament: 'none', dropCap: 'raised', dropCapLines: 2 }],
    ['a drop-cap depth as text, an unknown ornament', { dropCapLines: '3', ornament: 'teapot', dropCap: 'none' }, { dropCap: 'none' }],
    ['only bad members', { dropCap: 'huge', dropCapLines: 9 }, undefined],
    [
      'artwork read like the book’s',
      { art: { file: '../x.png', placement: 'banner' }, verso: { file: 'facing.jpg', placement: 'poster' } },
      { art: { file: '', placement: 'banner' }, verso: { file: 'facing.jpg', placement: 'none', when: 'existing' } },
    ],
  ])('%s', (_name, stored, expected) => {
    expect(normalizeChapterOverrides(stored)).toEqual(expected);
  });
});

describe('usableDocument', () => {
  const chapter = (overrides?: unknown) => ({ type: 'chapterBreak', id: 'c', heading: 'One', subheading: '', ...(overrides === undefined ? {} : { overrides }) }) as Block;
  const book = (...blocks: Block[]): BookDocument => ({ title: 'T', author: 'A', blocks, wordCount: 0, sceneCount: 1, chapterCount: 1 });

  it('keeps a document without overrides as it is, and drops overrides with nothing usable', () => {
    const plain = book(chapter());
    expect(usableDocument(plain)).toBe(plain);
    expect(usableDocument(book(chapter({ dropCapLines: 'x' }), chapter({ ornament: 'star' }))).blocks).toEqual([
      chapter(),
      chapter({ ornament: 'star' }),
    ]);
  });

  it('leaves out pictures named outside the images folder', () => {
    const picture = (name: string) => ({ type: 'image', name, alt: '', placement: 'full' }) as Block;
    expect(usableDocument(book(picture('a.png'), picture('../../home/me/secret.png'), picture('/etc/b.png'))).blocks).toEqual([picture('a.png')]);
  });
});
