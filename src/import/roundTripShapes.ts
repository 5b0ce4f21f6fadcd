// Test support: books of the shapes a manuscript export must carry back
// through the import unchanged, and the outline by which a book and its
// import are compared. A book is given as the project keeps it (the
// manuscript and its matter pages), the form every writer starts from.

import { contentPlainText } from '../data/content/plainText';
import { DEFAULT_COMPILE_SETTINGS, type CompileSettings } from '../data/design/compileSettings';
import { hasRealParts } from '../data/operations/outline';
import type { ImportedManuscript } from '../data/operations/storeImportedManuscript';
import type { Manuscript, MatterItem, MatterPosition } from '../data/records/records';
import type { BookDocument } from '../publishing/bookDocument';
import { buildDocument } from '../publishing/buildDocument';
import { bookOf, doc, matterPage, p, text, type ChapterSpec, type PartSpec } from '../publishing/testBook';

export interface RoundTripBook {
  name: string;
  manuscript: Manuscript;
  matter: MatterItem[];
}

/** What must come back: titles, parts, chapters, scenes and matter pages by their paragraphs' texts. */
export interface BookOutline {
  title: string;
  author: string;
  parts: { title: string; chapters: { title: string; scenes: string[][] }[] }[];
  matter: { title: string; position: MatterPosition; paragraphs: string[] }[];
  /** Words of every scene and matter page. */
  words: number;
}

// Prose with emphasis, so marks travel too.
const scene = (...paragraphs: string[]) => doc(...paragraphs.map((line, i) => (i === 0 ? p(text('Then', 'italic'), ` ${line}`) : p(line))));

function chapter(title: string, scenes = 1, numbered = true): ChapterSpec {
  const texts = Array.from({ length: scenes }, (_, s) => scene(`the rain came in the ${title} scene ${String(s + 1)}.`, 'The lantern swung over the harbour.'));
  return { title, numbered, scenes: texts };
}

const book = (name: string, parts: PartSpec[], title: string, author: string, matter: MatterItem[] = []): RoundTripBook => ({
  name,
  manuscript: bookOf(parts, title, author),
  matter,
});

const onePart = (...chapters: ChapterSpec[]): PartSpec[] => [{ title: 'Part one', chapters }];

const page = (title: string, position: MatterPosition, ...paragraphs: string[]) =>
  matterPage(title, doc(...paragraphs.map((line) => p(line))), { position, id: `${position}-${title}` });

export const ROUND_TRIP_BOOKS: readonly RoundTripBook[] = [
  // A subheading the heading already says ("CHAPTER I" under "Chapter 1") is
  // not written at all, so these count apart from the book's own numbers.
  book('subheadings that read as chapter numbers', onePart(chapter('CHAPTER XIX'), chapter('CHAPTER XX', 2), chapter('Chapter Twenty-One')), 'Emma', 'Jane Austen'),
  book(
    'subheadings that do not read as numbers, a prologue and a chapter of several scenes',
    onePart(chapter('Prologue', 1, false), chapter('The Storm', 3), chapter('After the Storm'), chapter('Epilogue', 1, false)),
    'The Long Harbour',
    'Ann Lee',
  ),
  book('a title page without an author', onePart(chapter('The Letter'), chapter('CHAPTER XII')), 'Persuasion', ''),
  book(
    'front and back matter pages',
    onePart(chapter('The Storm'), chapter('CHAPTER IV', 2)),
    'Mansfield Park',
    'Jane Austen',
    [
      page('Dedication', 'front', 'For my mother.'),
      page('Front matter', 'front', '(1814)'),
      page('A Note on the Text', 'back', 'The text follows the first edition.', 'Spelling is as printed.'),
      page('Acknowledgements', 'back', 'With thanks to the harbour master.'),
    ],
  ),
  book(
    'parts',
    [
      { title: 'Volume I', chapters: [chapter('The Storm', 2), chapter('CHAPTER XI')] },
      { title: 'Volume II', chapters: [chapter('CHAPTER I'), chapter('The Calm')] },
    ],
    'Emma',
    'Jane Austen',
    [page('Dedication', 'front', 'To the reader.')],
  ),
  book(
    'parts by name',
    [
      { title: 'The Sea', chapters: [chapter('The Storm'), chapter('CHAPTER IX')] },
      { title: 'Part Two: Ashore', chapters: [chapter('The Harbour', 2)] },
    ],
    'The Long Harbour',
    'Ann Lee',
  ),
];

/** The book as every export writes it, with the settings a user starts from unless told otherwise. */
export function roundTripDocument(shape: RoundTripBook, settings: Partial<CompileSettings> = {}): BookDocument {
  return buildDocument(shape.manuscript, { ...DEFAULT_COMPILE_SETTINGS, ...settings }, shape.matter);
}

const paragraphsOf = (content: string) =>
  contentPlainText(content)
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '');

function outline(
  title: string,
  author: string,
  parts: BookOutline['parts'],
  matter: BookOutline['matter'],
): BookOutline {
  const all = [...parts.flatMap((part) => part.chapters.flatMap((c) => c.scenes.flat())), ...matter.flatMap((m) => m.paragraphs)];
  const words = all.join(' ').split(/\s+/).filter((word) => word !== '').length;
  return { title, author, parts, matter, words };
}

/**
 * The project's outline as a reader of its export meets it: the one part a
 * book without parts keeps has no title, and only included pages count,
 * front pages before back pages.
 */
export function manuscriptOutline(manuscript: Manuscript, matter: readonly MatterItem[]): BookOutline {
  const realParts = hasRealParts(manuscript.parts);
  const parts = manuscript.parts.map((part) => ({
    title: realParts ? part.title : '',
    chapters: part.chapters.map((c) => ({ title: c.title, scenes: c.scenes.map((s) => paragraphsOf(s.content)) })),
  }));
  const pages = (position: MatterPosition) =>
    matter.filter((m) => m.included && m.position === position).map((m) => ({ title: m.title, position, paragraphs: paragraphsOf(m.content) }));
  return outline(manuscript.project.title, manuscript.project.author, parts, [...pages('front'), ...pages('back')]);
}

export function importedOutline(imported: ImportedManuscript): BookOutline {
  const parts = imported.parts.map((part) => ({
    title: part.title,
    chapters: part.chapters.map((c) => ({ title: c.title, scenes: c.scenes.map((s) => paragraphsOf(s.content)) })),
  }));
  const matter = imported.matter.map((m) => ({ title: m.title, position: m.position ?? 'front', paragraphs: paragraphsOf(m.content) }));
  return outline(imported.title, imported.author, parts, matter);
}

export const roundTripOutline = (shape: RoundTripBook): BookOutline => manuscriptOutline(shape.manuscript, shape.matter);
