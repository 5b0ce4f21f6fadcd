import { describe, expect, it } from 'vitest';

import type { Block, BookDocument } from '../publishing/bookDocument';
import { currentSectionId, printSectionList, sectionDocument } from './printSections';

const title = { type: 'titlePage', title: 'Storm', author: 'A. Writer' };
const matter = (t: string) => ({ type: 'matterBreak', title: t, kind: null });
const chapter = (id: string, heading: string, subheading = '') => ({ type: 'chapterBreak', id, heading, subheading });
const para = (t: string) => ({ type: 'paragraph', runs: [{ text: t }] });
const part = { type: 'partBreak', text: 'Part One' };

const book = (...blocks: object[]): BookDocument => ({
  title: 'Storm',
  author: 'A. Writer',
  wordCount: 5000,
  sceneCount: 9,
  chapterCount: 3,
  blocks: blocks.map((b) => b as Block),
});

const full = book(
  title,
  matter('Dedication'),
  para('For you'),
  part,
  chapter('c1', 'Chapter One', 'The Storm'),
  para('one'),
  chapter('c2', 'Two', 'Two'),
  para('two'),
  part,
  chapter('c3', 'Three'),
  para('three'),
  matter('Afterword'),
  para('after'),
);

describe('printSectionList', () => {
  it('lists front matter, each chapter and the back matter, in book order', () => {
    expect(printSectionList(full)).toEqual([
      { id: 'front', kind: 'front', label: 'Front matter', at: 0 },
      { id: 'c1', kind: 'chapter', label: 'Chapter One · The Storm', at: 4 },
      { id: 'c2', kind: 'chapter', label: 'Two', at: 6 },
      { id: 'c3', kind: 'chapter', label: 'Three', at: 9 },
      { id: 'back', kind: 'back', label: 'Back matter', at: 11 },
    ]);
  });

  it.each([
    ['only chapters', book(chapter('c1', 'One'), para('x'), chapter('c2', 'Two')), ['c1', 'c2']],
    ['matter and no chapter', book(matter('Foreword'), para('x'), matter('Notes')), ['front']],
    ['nothing at all', book(), []],
  ])('%s', (_name, document, ids) => {
    expect(printSectionList(document).map((s) => s.id)).toEqual(ids);
  });
});

describe('sectionDocument', () => {
  const blocksOf = (id: string) => sectionDocument(full, id)?.blocks;

  it('cuts the section at the next chapter or part, keeping the whole book’s word count', () => {
    expect(blocksOf('front')).toEqual([title, matter('Dedication'), para('For you')]);
    expect(blocksOf('c2')).toEqual([chapter('c2', 'Two', 'Two'), para('two')]);
    expect(blocksOf('back')).toEqual([matter('Afterword'), para('after')]);
    expect(sectionDocument(full, 'c1')).toMatchObject({ wordCount: 5000, sceneCount: 1, chapterCount: 1, title: 'Storm' });
  });

  it('falls back to the first chapter, and to nothing without one', () => {
    expect(blocksOf('deleted-chapter')?.[0]).toEqual(chapter('c1', 'Chapter One', 'The Storm'));
    expect(sectionDocument(book(matter('Foreword')), 'gone')).toBeUndefined();
  });

  it('chooses the stored section only while the book holds it', () => {
    const sections = printSectionList(full);
    expect(currentSectionId(sections, 'c3')).toBe('c3');
    expect(currentSectionId(sections, 'deleted')).toBe('front');
    expect(currentSectionId([], 'c3')).toBeUndefined();
  });
});
