import { describe, expect, it } from 'vitest';

import type { Block } from './bookDocument';
import { buildDocument, countBlockWords, imageNames, undescribedImages } from './buildDocument';
import { DEFAULT_COMPILE_SETTINGS, compileSettingsFor, type CompileSettings } from '../data/design/compileSettings';
import { DEFAULT_BOOK_CONTENT } from '../data/design/bookContent';
import { bookOf, chaptersOf, doc, image, matterPage, node, p } from './testBook';

const settings = (extra: Partial<CompileSettings> = {}): CompileSettings => ({ ...DEFAULT_COMPILE_SETTINGS, ...extra });
const headings = (blocks: Block[]) =>
  blocks.flatMap((b) => (b.type === 'chapterBreak' ? [[b.heading, b.subheading]] : b.type === 'partBreak' ? [[`part: ${b.text}`]] : []));

describe('buildDocument', () => {
  it('numbers only numbered chapters that reach the book', () => {
    const book = chaptersOf([
      { title: 'Prologue', numbered: false, scenes: ['Once.'] },
      { title: 'Left out', scenes: ['Gone.'] },
      { title: 'Arrival', scenes: ['They came.'] },
      { title: 'Drafty', scenes: [{ content: 'Not yet.', status: 'todo' }] },
      { title: 'Empty', scenes: [''] },
      { title: 'Storm', scenes: ['Rain.'] },
    ]);
    const document = buildDocument(book, settings({ excludedChapterIds: ['left-out'], skipStatuses: ['todo'], titlePage: false }));
    expect(headings(document.blocks)).toEqual([['Prologue', ''], ['Chapter 1', 'Arrival'], ['Chapter 2', 'Storm']]);
    expect([document.chapterCount, document.sceneCount]).toEqual([3, 3]);
  });

  it.each([
    ['one part titled Part one', [['Part one', ['A']]], '{title}', [['Chapter 1', 'A']]],
    ['a renamed single part', [['Book One', ['A']]], '{title}', [['part: Book One'], ['Chapter 1', 'A']]],
    ['a second part, one untitled', [['Part one', ['A']], ['', ['B']]], 'Part {n}: {title}', [['part: Part {n}: Part one'], ['Chapter 1', 'A'], ['Chapter 2', 'B']]],
    ['a part whose chapters are all excluded', [['One', ['A']], ['Two', ['X']]], '{title}', [['part: One'], ['Chapter 1', 'A']]],
    ['a part whose only chapter is all skipped', [['One', ['A']], ['Two', ['S']]], '{title}', [['part: One'], ['Chapter 1', 'A'], ['part: Two']]],
  ])('with %s', (_, layout, partHeading, expected) => {
    const book = bookOf(layout.map(([title, chapters]) => ({
      title: title as string,
      chapters: (chapters as string[]).map((c) => ({ title: c, scenes: [{ content: c === 'S' ? '' : 'Text.', status: 'done' as const }] })),
    })));
    const document = buildDocument(book, settings({ partHeading, excludedChapterIds: ['x'], titlePage: false }));
    expect(headings(document.blocks)).toEqual(expected);
  });

  it.each([
    ['the same words', 'Chapter {n}', 'Chapter 2', ''],
    ['other case and spacing', 'CHAPTER {n}', '  chapter   2 ', ''],
    ['the number in words', 'Chapter {n}', 'Chapter Two', ''],
    ['the number in Roman numerals', 'Chapter {words}', 'chapter ii', ''],
    ['a number with a leading zero', '{roman}', '02', ''],
    ['another chapter\'s number', 'Chapter {n}', 'Chapter 3', 'Chapter 3'],
    ['a title that only starts the same', 'Chapter {n}', 'Chapter 2: The Storm', 'Chapter 2: The Storm'],
    ['a number inside a word', 'Chapter {n}', 'Chapter 2b', 'Chapter 2b'],
  ])('leaves out a subheading that repeats the heading: %s', (_, chapterHeading, title, subheading) => {
    const book = chaptersOf([{ title: 'First', scenes: ['One.'] }, { title, scenes: ['Two.'] }]);
    const document = buildDocument(book, settings({ chapterHeading, titlePage: false }));
    expect(headings(document.blocks)[1]?.[1]).toBe(subheading);
  });

  it('puts the separator only between scenes that gave blocks', () => {
    const book = chaptersOf([
      { title: 'A', scenes: ['One.', '', 'Two.'] },
      { title: 'B', scenes: ['Three.'] },
    ]);
    const types = (separator: string) =>
      buildDocument(book, settings({ sceneSeparator: separator, titlePage: false })).blocks.map((b) => (b.type === 'sceneBreak' ? `break ${b.text}` : b.type));
    expect(types('* * *')).toEqual(['chapterBreak', 'paragraph', 'break * * *', 'paragraph', 'chapterBreak', 'paragraph']);
    expect(types('')).toEqual(['chapterBreak', 'paragraph', 'paragraph', 'chapterBreak', 'paragraph']);
  });

  it('replaces scenes by their synopses, with a placeholder for a missing one', () => {
    const book = chaptersOf([{ title: 'A', scenes: [{ title: 'Storm', synopsis: '', content: '' }, { synopsis: '  They meet.  ' }] }]);
    const document = buildDocument(book, settings({ useSynopses: true, titlePage: false, sceneSeparator: '' }));
    expect(document.blocks.slice(1)).toEqual([
      { type: 'paragraph', runs: [{ text: '[no synopsis for "Storm"]' }] },
      { type: 'paragraph', runs: [{ text: 'They meet.' }] },
    ]);
    expect(document.sceneCount).toBe(2);
  });

  it('passes a chapter\'s print overrides on unchanged, and only when it has them', () => {
    const overrides = { dropCap: 'none' };
    const book = chaptersOf([{ title: 'A', print: overrides, scenes: ['x'] }, { title: 'B', scenes: ['y'] }]);
    const breaks = buildDocument(book, settings({ titlePage: false })).blocks.filter((b) => b.type === 'chapterBreak');
    expect(breaks).toEqual([
      { type: 'chapterBreak', id: 'a', overrides, heading: 'Chapter 1', subheading: 'A' },
      { type: 'chapterBreak', id: 'b', heading: 'Chapter 2', subheading: 'B' },
    ]);
    expect(Object.keys(breaks[0] ?? {})).toEqual(['type', 'id', 'overrides', 'heading', 'subheading']);
  });

  it('places matter pages by position and target and counts only the body\'s words', () => {
    const book = chaptersOf([{ title: 'A', scenes: [doc(
      p('one two three'), node('heading', ['four']), node('blockquote', [p('five six')]),
      node('bulletList', [node('listItem', [p('seven')])]), node('verse', ['eight']), node('horizontalRule'), image('x.png'),
    )] }]);
    const matter = [
      matterPage('Dedication', 'For you, always'),
      matterPage('Map notes', 'Print only', { includeIn: 'print' }),
      matterPage('Draft', 'Never', { included: false }),
      matterPage('Afterword', 'Thanks for reading', { position: 'back' }),
    ];
    const kinds = (target: CompileSettings['target']) =>
      buildDocument(book, settings({ target }), matter).blocks.filter((b) => b.type === 'matterBreak').map((b) => `${b.title}:${String(b.kind)}`);
    expect(kinds('manuscript')).toEqual(['Dedication:dedication', 'Map notes:null', 'Afterword:afterword']);
    expect(kinds('print')).toEqual(['Dedication:dedication', 'Map notes:null', 'Afterword:afterword']);
    expect(kinds('ebook')).toEqual(['Dedication:dedication', 'Afterword:afterword']);
    const document = buildDocument(book, settings(), matter);
    expect(document.blocks[0]).toEqual({ type: 'titlePage', title: 'The Book', author: 'Ann Author' });
    expect(document.wordCount).toBe(8);
  });

  it('compiles a formatted edition from the book content', () => {
    const book = chaptersOf([{ title: 'A', scenes: ['x'] }, { title: 'B', scenes: ['y'] }]);
    const content = { ...DEFAULT_BOOK_CONTENT, excludedChapterIds: ['a'], chapterHeading: '{roman}', titlePage: false };
    const document = buildDocument(book, compileSettingsFor(content, 'ebook'));
    expect(headings(document.blocks)).toEqual([['I', 'B']]);
  });
});

describe('picture lists and word counts', () => {
  const blocks: Block[] = [
    { type: 'image', name: 'a.png', alt: '', placement: 'full' },
    { type: 'image', name: 'b.png', alt: 'Map', placement: 'full' },
    { type: 'image', name: 'a.png', alt: 'Now described', placement: 'small' },
    { type: 'image', name: 'c.png', alt: ' \t', placement: 'full' },
    { type: 'paragraph', runs: [{ text: 'line' }, { text: '', break: true }, { text: 'break' }] },
  ];
  const document = { title: '', author: '', blocks, wordCount: 0, sceneCount: 0, chapterCount: 0 };
  it('lists distinct pictures in order, and those without a description', () => {
    expect(imageNames(document)).toEqual(['a.png', 'b.png', 'c.png']);
    expect(undescribedImages(document)).toEqual(['a.png', 'c.png']);
  });
  it('counts a line break as a space', () => {
    expect(countBlockWords(blocks)).toBe(2);
  });
});
