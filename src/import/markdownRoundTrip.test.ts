// A project written out as Markdown and read back in is the same project:
// the same chapters, the same scenes with the scene breaks between them, and
// the same text, even where the text holds what Markdown takes as markup and
// the export had to escape.

import { describe, expect, it } from 'vitest';

import { contentPlainText } from '../data/content/plainText';
import { DEFAULT_COMPILE_SETTINGS, type CompileSettings } from '../data/design/compileSettings';
import type { ImportedManuscript } from '../data/operations/storeImportedManuscript';
import type { Manuscript } from '../data/records/records';
import { buildDocument } from '../publishing/buildDocument';
import { documentToMarkdown } from '../publishing/markdown';
import { MARKDOWN_TRAP_LINES } from '../publishing/markdownTraps';
import { chaptersOf } from '../publishing/testBook';
import { generateNovel } from './novelFixture';
import { importManuscriptBytes } from './readManuscript';
import { importedOutline, ROUND_TRIP_BOOKS, roundTripDocument, roundTripOutline } from './roundTripShapes';
import { isSceneBreak } from './structureVocabulary';

// Chapters headed by their titles alone, so a title reads back as itself.
const SETTINGS: CompileSettings = { ...DEFAULT_COMPILE_SETTINGS, chapterHeading: '{title}', chapterSubheading: '' };

interface Shape {
  title: string;
  author: string;
  /** Per chapter its title and per scene its paragraphs' texts. */
  chapters: [string, string[][]][];
}

const paragraphs = (content: string) => contentPlainText(content).split('\n').map((line) => line.trim()).filter((line) => line !== '');

interface Chapters { parts: readonly { chapters: readonly { title: string; scenes: readonly { content: string }[] }[] }[] }

function shape(title: string, author: string, book: Chapters): Shape {
  const chapters = book.parts.flatMap((part) => part.chapters);
  return { title, author, chapters: chapters.map((c) => [c.title, c.scenes.map((s) => paragraphs(s.content))]) };
}

const projectShape = (book: Manuscript) => shape(book.project.title, book.project.author, book);
const importedShape = (book: ImportedManuscript) => shape(book.title, book.author, book);

async function exportAndImport(book: Manuscript, settings: Partial<CompileSettings> = {}): Promise<ImportedManuscript> {
  const markdown = documentToMarkdown(buildDocument(book, { ...SETTINGS, ...settings }));
  const { imported, warnings } = await importManuscriptBytes('markdown', new TextEncoder().encode(markdown));
  expect(warnings).toEqual([]);
  expect(imported.matter).toEqual([]);
  return imported;
}

// A line of nothing but a scene-break mark ("---", "~~~") reads back as a
// scene break: Markdown cannot tell the two apart.
const TRAPS = MARKDOWN_TRAP_LINES.filter((line) => !isSceneBreak(line));

const TITLES = ['Łódź & <Nights>', 'The Hash #', '*Stars* [and] Brackets', '&copy; Copyright', 'Back\\slash'];

describe('a project exported to Markdown and imported again', () => {
  it.each([
    ['"#"', '#'],
    ['spaced stars', '* * *'],
  ])('keeps chapters, scenes and text through traps, with scene breaks of %s', async (_name, sceneSeparator) => {
    const book = chaptersOf(
      TITLES.map((title, i) => ({ title, scenes: i === 0 ? [TRAPS.join('\n'), 'After the break.', 'And after the second.'] : ['Text.', 'More text.'] })),
      'Tom & <Jerry>',
      'Ann \\Lee',
    );
    expect(importedShape(await exportAndImport(book, { sceneSeparator }))).toEqual(projectShape(book));
  });

  it('keeps a generated novel', async () => {
    const novel = generateNovel(24, 3, 220);
    const first = (await importManuscriptBytes('markdown', new TextEncoder().encode(novel.markdown))).imported;
    const book = chaptersOf(
      first.parts.flatMap((part) => part.chapters).map((c) => ({ title: c.title, scenes: c.scenes.map((s) => ({ content: s.content })) })),
      first.title,
      first.author,
    );
    const shape = importedShape(await exportAndImport(book));
    expect(shape).toEqual(projectShape(book));
    expect(shape.chapters.map(([title]) => title)).toEqual(novel.titles);
    expect(shape.chapters.flatMap(([, scenes]) => scenes.flat()).join(' ').split(/\s+/)).toHaveLength(novel.words);
  });
});

// With the settings a user starts from: numbered chapters headed "Chapter 1"
// over their own titles, a title page, and the book's matter pages.
describe('a book exported to Markdown with its title page and matter, and imported again', () => {
  it.each(ROUND_TRIP_BOOKS.map((book) => [book.name, book] as const))('keeps %s', async (_name, book) => {
    const markdown = documentToMarkdown(roundTripDocument(book));
    const { imported, warnings } = await importManuscriptBytes('markdown', new TextEncoder().encode(markdown));
    expect(warnings).toEqual([]);
    expect(importedOutline(imported)).toEqual(roundTripOutline(book));
  });
});
