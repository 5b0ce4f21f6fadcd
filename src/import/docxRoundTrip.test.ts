// A book written out as the program's own standard-manuscript Word file and
// read back in is the same book: title and author from the title page,
// parts, chapters with their own titles, scenes, matter pages and words.

import { describe, expect, it } from 'vitest';

import { DEFAULT_COMPILE_SETTINGS } from '../data/design/compileSettings';
import { buildDocument } from '../publishing/buildDocument';
import { buildManuscriptDocx } from '../publishing/manuscriptDocx';
import { bookOf, chaptersOf, doc, node, p, text } from '../publishing/testBook';
import { generateNovel } from './novelFixture';
import { importManuscriptBytes } from './readManuscript';
import { importedOutline, ROUND_TRIP_BOOKS, roundTripDocument, roundTripOutline, type RoundTripBook } from './roundTripShapes';

const scene = (words: string) => doc(p(text('Then', 'italic'), ` ${words}`), p('The lantern swung over the harbour.'));

// Part pages hold only their titles, so a part is known by its page, whatever it is called.
const NAMED_PARTS: RoundTripBook = {
  name: 'parts named without numbers',
  manuscript: bookOf(
    [
      { title: 'The Early Years', chapters: [{ title: 'The Storm', scenes: [scene('it rained.'), scene('it cleared.')] }] },
      { title: 'Homecoming <& After>', chapters: [{ title: 'CHAPTER I', scenes: [scene('she came home.')] }, { title: 'Chapter 3', scenes: [scene('all was well.')] }] },
    ],
    'The Long Harbour',
    'Ann Lee',
  ),
  matter: [],
};

// A heading inside a scene is a bold centred line on the chapter's page: a line of the scene, not a chapter.
const HEADING_IN_A_SCENE: RoundTripBook = {
  name: 'a heading inside a scene',
  manuscript: bookOf(
    [{ title: '', chapters: [
      { title: 'The Storm', scenes: [doc(p('It rained all night.'), node('heading', [text('A Letter')], { level: 2 }), p('Dear Sir, the rain came in.'))] },
      { title: 'The Calm', scenes: [scene('all was well.')] },
    ] }],
    'The Long Harbour',
    'Ann Lee',
  ),
  matter: [],
};

const BOOKS = [...ROUND_TRIP_BOOKS, NAMED_PARTS, HEADING_IN_A_SCENE].map((book) => [book.name, book] as const);

describe('a book exported to Word and imported again', () => {
  it.each(BOOKS)('keeps %s', async (_name, book) => {
    const bytes = await buildManuscriptDocx(roundTripDocument(book));
    const { imported, warnings } = await importManuscriptBytes('docx', bytes);
    expect(warnings).toEqual([]);
    expect(importedOutline(imported)).toEqual(roundTripOutline(book));
  });

  // The first chapter or matter page then opens the first page, with no break before it.
  it.each(BOOKS)('keeps %s without a title page, all but the title and author', async (_name, book) => {
    const bytes = await buildManuscriptDocx(roundTripDocument(book, { titlePage: false }));
    const { imported } = await importManuscriptBytes('docx', bytes);
    expect(importedOutline(imported)).toEqual({ ...roundTripOutline(book), title: '', author: '' });
  });
});

describe('a novel imported, exported to Word and imported again', () => {
  it('keeps every chapter whole, with its own first paragraph', async () => {
    const novel = generateNovel(12, 3, 120);
    const first = (await importManuscriptBytes('markdown', new TextEncoder().encode(novel.markdown))).imported;
    const book = chaptersOf(
      first.parts.flatMap((part) => part.chapters).map((c) => ({ title: c.title, scenes: c.scenes.map((s) => ({ content: s.content })) })),
      first.title,
      first.author,
    );
    const bytes = await buildManuscriptDocx(buildDocument(book, { ...DEFAULT_COMPILE_SETTINGS, format: 'docx' }));
    const { imported, warnings } = await importManuscriptBytes('docx', bytes);
    expect(warnings).toEqual([]);
    // Titles that only say the heading's number again ("CHAPTER II" second) are not written, so only the text is compared.
    const scenes = (outline: ReturnType<typeof importedOutline>) => outline.parts.flatMap((part) => part.chapters.map((c) => c.scenes));
    const back = importedOutline(imported);
    expect(back).toMatchObject({ title: 'The Long Harbour', author: 'Ann Lee', words: novel.words });
    expect(scenes(back)).toEqual(scenes(importedOutline(first)));
  });
});
