import { describe, expect, it } from 'vitest';

import { chapterOfScene, filterByTitle, filterOutline, firstSceneOf, hasRealParts, jumpEntries } from './outline';
import { manuscriptOf } from './outlineFixture';
import type { MatterItem } from '../records/records';

const book = manuscriptOf([
  ['The Storm', [['Landfall', ['Rain', 'Wind']], ['Quiet', []]]],
  ['After', [['Storm drains', ['Pipes']], ['Harbour', ['Stormy sea', 'Calm']], ['Inland', ['Fields']]]],
  ['', [['Coda', ['End']]]],
]);

describe('filterOutline', () => {
  const shape = (query: string) =>
    filterOutline(book, query).map((p) => [p.part.title, p.chapters.map((c) => [c.chapter.title, c.scenes.map((s) => s.title)])]);

  it('keeps a matching part whole, matching chapters whole, else matching scenes', () => {
    expect(shape('  STORM ')).toEqual([
      ['The Storm', [['Landfall', ['Rain', 'Wind']], ['Quiet', []]]],
      ['After', [['Storm drains', ['Pipes']], ['Harbour', ['Stormy sea']]]],
    ]);
  });

  it('gives everything for a blank query and drops parts with nothing left', () => {
    expect(shape('')).toHaveLength(3);
    expect(shape('end')).toEqual([['', [['Coda', ['End']]]]]);
    expect(shape('nothing like it')).toEqual([]);
  });

  it('filters any titled list', () => {
    const items = [{ title: 'Dedication' }, { title: 'Epigraph' }];
    expect(filterByTitle(items, ' dedi')).toEqual([{ title: 'Dedication' }]);
    expect(filterByTitle(items, '')).toEqual(items);
  });
});

describe('jumpEntries', () => {
  it('lists front matter, titled parts, chapters numbered over the book with their scenes, then back matter', () => {
    const page = (id: string, position: 'front' | 'back') => ({ id, title: id, position }) as MatterItem;
    const entries = jumpEntries(book, [page('Back page', 'back'), page('Dedication', 'front')]);
    const brief = entries.map((e) => `${e.kind}:${e.title}${e.position !== undefined ? `#${String(e.position)}` : ''}`);
    expect(brief.slice(0, 6)).toEqual([
      'matter:Dedication#front',
      'part:The Storm',
      'chapter:Landfall#1',
      'scene:Rain',
      'scene:Wind',
      'chapter:Quiet#2',
    ]);
    expect(brief.slice(-4)).toEqual(['scene:Fields', 'chapter:Coda#6', 'scene:End', 'matter:Back page#back']);
    expect(entries.find((e) => e.title === 'Rain')?.chapterId).toBe('landfall');
  });
});

describe('tree lookups', () => {
  it('finds the chapter of a scene and the first scene of a chapter', () => {
    expect(chapterOfScene(book, 'pipes')).toBe('stormdrains');
    expect(chapterOfScene(book, 'missing')).toBeUndefined();
    expect(firstSceneOf(book, 'harbour')).toBe('stormysea');
    expect(firstSceneOf(book, 'quiet')).toBeUndefined();
  });

  it.each<[string[], boolean]>([
    [['Part one'], false],
    [['Beginnings'], true],
    [['Part one', 'Part two'], true],
    [[''], true],
    [[], true],
  ])('hasRealParts of %j is %s', (titles, expected) => {
    expect(hasRealParts(titles.map((title) => ({ title })))).toBe(expected);
  });
});
