import { describe, expect, it } from 'vitest';

import type { SearchOptions } from './buildSearchRegExp';
import type { Manuscript, ManuscriptChapter, ManuscriptPart, Scene } from '../records/records';
import { duplicateHeadingIds, searchHeadings, searchItems, searchScenes } from './searchProject';
import { sceneRecord, storedDoc } from '../records/testSupport';

const WORDS: SearchOptions = { wholeWord: true, caseSensitive: false };

function scene(id: string, chapterId: string, fields: Partial<Scene>): Scene {
  return { ...sceneRecord(id, chapterId, 0), ...fields };
}

function chapter(id: string, title: string, scenes: Scene[]): ManuscriptChapter {
  return { id, projectId: 'book', partId: '', title, order: 0, targetWords: 0, numbered: true, scenes };
}

function part(id: string, title: string, chapters: ManuscriptChapter[]): ManuscriptPart {
  return { id, projectId: 'book', title, order: 0, targetWords: 0, chapters };
}

const manuscript: Manuscript = {
  project: { id: 'book', title: 'Book', author: '', targetWords: 0, createdAt: 0, updatedAt: 0 },
  parts: [
    part('p1', '', [
      chapter('c1', 'The storm', [
        scene('s1', 'c1', { title: 'Storm rising', content: storedDoc('A storm came.', 'Storm again') }),
        scene('s2', 'c1', { title: 'Calm', content: storedDoc('Nothing here') }),
      ]),
      chapter('c2', 'Aftermath', []),
    ]),
    part('p2', 'Storm season', [
      chapter('c3', 'The storm', [
        scene('s3', 'c3', { title: 'Quiet', synopsis: 'After the storm', content: 'legacy storm text' }),
      ]),
    ]),
    part('p3', 'Storms', []),
  ],
};

describe('searchScenes', () => {
  it('lists scenes with matches in book order, counting title, synopsis and text', () => {
    const results = searchScenes(manuscript, 'storm', WORDS);
    expect(results.map((r) => [r.sceneId, r.titleMatches, r.synopsisMatches, r.total])).toEqual([
      ['s1', 1, 0, 3],
      ['s3', 0, 1, 2],
    ]);
    expect(results[0]).toMatchObject({ sceneTitle: 'Storm rising', chapterId: 'c1', chapterTitle: 'The storm' });
    expect(results[0]?.matches.map((m) => [m.before, m.text, m.after])).toEqual([
      ['A ', 'storm', ' came. Storm again '],
      ['A storm came. ', 'Storm', ' again '],
    ]);
  });

  it('gives nothing for a blank query', () => {
    expect(searchScenes(manuscript, ' ', WORDS)).toEqual([]);
  });
});

describe('searchHeadings', () => {
  it('lists titled parts and chapters that match, with their positions', () => {
    const results = searchHeadings(manuscript, 'storm', WORDS);
    expect(results.map((r) => [r.kind, r.id, r.partTitle, r.position, r.sceneId])).toEqual([
      ['chapter', 'c1', '', 1, 's1'],
      ['part', 'p2', 'Storm season', 1, 's3'],
      ['chapter', 'c3', 'Storm season', 3, 's3'],
    ]);
  });

  it('marks results that look alike so the panel can tell them apart', () => {
    const results = searchHeadings(manuscript, 'storm', { wholeWord: false, caseSensitive: false });
    expect(results.map((r) => r.id)).toEqual(['c1', 'p2', 'c3', 'p3']);
    const twin = { ...results[0], id: 'c9' } as (typeof results)[number];
    expect(duplicateHeadingIds([...results, twin])).toEqual(new Set(['c1', 'c9']));
    expect(duplicateHeadingIds(results).size).toBe(0);
  });
});

describe('searchItems', () => {
  it('counts title and text and keeps list order', () => {
    const items = [
      { id: 'm1', title: 'Dedication', content: storedDoc('For the storm chasers') },
      { id: 'm2', title: 'Storm notes', content: storedDoc('storm, storm') },
      { id: 'm3', title: 'Other', content: '' },
    ];
    expect(searchItems(items, 'STORM', WORDS).map((r) => [r.id, r.inTitle, r.total, r.matches.length])).toEqual([
      ['m1', false, 1, 1],
      ['m2', true, 3, 2],
    ]);
    expect(searchItems(items, 'storm', { wholeWord: true, caseSensitive: true })).toHaveLength(2);
    expect(searchItems(items, '', WORDS)).toEqual([]);
  });
});
