// No word of a manuscript is ever lost on its way into a project: whatever
// the detection makes of a line (heading, name line, title, matter page or
// prose), its words turn up in the project once, and no others do.

import { describe, expect, it } from 'vitest';

import type { ImportedManuscript } from '../data/operations/storeImportedManuscript';
import { contentPlainText } from '../data/content/plainText';
import { NOTES_TITLE, buildImportedManuscript } from './buildImportedManuscript';
import { FRONT_MATTER_TITLE, detectStructure } from './detectStructure';
import { listItem, makeDocx, para } from './docxFixture';
import { htmlToPlainText } from './htmlText';
import { H1, LONG, NEW_PAGE, paragraphsOf, type Line } from './importFixture';
import type { ReadManuscript } from './importParagraph';
import { generateNovel, novelDocx } from './novelFixture';
import { readManuscript } from './readManuscript';

/** Words without the marks around them, so "One:" and "One" are one word. */
function words(text: string): string[] {
  return text
    .split(/\s+/)
    .map((w) => w.replace(/^[^\p{L}\p{N}]+/u, '').replace(/[^\p{L}\p{N}]+$/u, ''))
    .filter((w) => w !== '');
}

function projectWords(book: ImportedManuscript): string[] {
  // Titles the import makes up itself are no words of the file.
  const madeUp = new Set([FRONT_MATTER_TITLE, NOTES_TITLE]);
  const texts = [
    book.title,
    book.author,
    ...book.matter.flatMap((m) => [madeUp.has(m.title) ? '' : m.title, contentPlainText(m.content)]),
    ...book.parts.flatMap((p) => [p.title, ...p.chapters.flatMap((c) => [c.title, ...c.scenes.map((s) => contentPlainText(s.content))])]),
  ];
  return texts.flatMap(words).sort();
}

/** The file's words; a byline's "by" marks the author and is not one of them. */
function fileWords(read: ReadManuscript, book: ImportedManuscript): string[] {
  const texts = [...read.paragraphs.map((p) => p.text), ...read.notes.map(htmlToPlainText)];
  const byline = read.paragraphs.findIndex((p) => book.author !== '' && p.text.trim().toLowerCase() === `by ${book.author.toLowerCase()}`);
  if (byline >= 0) texts[byline] = book.author;
  return texts.flatMap(words).sort();
}

function build(read: ReadManuscript): ImportedManuscript {
  return buildImportedManuscript(detectStructure(read.paragraphs), read.paragraphs, read.notes);
}

const markdown = (text: string) => readManuscript('markdown', new TextEncoder().encode(text));
const lines = (list: Line[]): Promise<ReadManuscript> => Promise.resolve({ paragraphs: paragraphsOf(list), warnings: [], notes: [] });
const docx = async (body: string) =>
  readManuscript('docx', await makeDocx(body, { styles: { Heading1: 'heading 1' }, numbering: { '1': ['bullet'], '2': ['decimal'] } }));

const LIST_IN_A_CHAPTER = '# Chapter One\nShe counted the bags:\n- one\n- two\n- three\n- done\nThen she left.\n';
const NOVEL = generateNovel(12, 3, 120);

const FILES: [string, () => Promise<ReadManuscript>][] = [
  ['a bullet list of number words in a chapter', () => markdown(LIST_IN_A_CHAPTER)],
  ['a numbered list of number words', () => markdown('# Chapter One\n\nCount:\n\n1. One\n2. Two\n3. Three\n4. Done\n\nAfter.\n')],
  ['list items worded as headings', () => markdown('# One\n\n- Prologue\n- Part Two\n- Acknowledgements\n- Chapter\n- 3\n- The Storm\n')],
  ['a list before the first chapter', () => markdown('- first\n- second\n\n# Chapter One\n\nText.\n')],
  ['number words on short lines', () => lines(['Chapter One', 'One', 'Two', 'Three', 'Done', LONG])],
  ['short numbered lines with stops', () => lines(['One.', 'Two.', 'Three.', 'Done.', LONG])],
  ['short lines in a chapter', () => lines([['1', H1], 'Yes', 'No', 'Four', 'Maybe', LONG])],
  ['a name below a number', () => lines([['1', H1], ['The Storm', H1], LONG, '2', 'The Calm', LONG])],
  ['a name below and a word above', () => lines(['Chapter', 'Two', 'The Calm', LONG, 'Part', ['Three', NEW_PAGE], LONG])],
  ['a scene-break mark under a number', () => lines(['7', '***', LONG])],
  ['title, byline, front matter and repeated matter titles', () => lines(['The Flood', 'by Ann Lee', 'For my mother.', 'Dedication', 'To A.', 'Dedication', 'To B.', ['1', H1], 'a'])],
  ['prose under a part and after the last part', () => lines(['Part One', 'Rain.', ['1', H1], 'a', 'Part Two', 'Tail.'])],
  ['no heading at all', () => lines(['Once upon a time', LONG, '* * *', LONG])],
  ['a Word list of number words', () => docx(para('Chapter One', { style: 'Heading1' }) + para('She counted:') + ['one', 'two', 'three', 'done'].map((w) => listItem(w, '1', 0)).join('') + para('Then she left.'))],
  ['a numbered Word list', () => docx(para('Chapter', { style: 'Heading1' }) + ['Two', 'The Calm'].map((w) => listItem(w, '2', 0)).join('') + para('Prose.'))],
  ['a novel in Markdown', () => markdown(NOVEL.markdown)],
  ['a novel in Word', async () => readManuscript('docx', await novelDocx(NOVEL))],
];

describe('no word of a manuscript is lost', () => {
  it.each(FILES)('%s', async (_name, read) => {
    const manuscript = await read();
    expect(projectWords(build(manuscript))).toEqual(fileWords(manuscript, build(manuscript)));
  });

  it.each([
    ['Markdown', () => markdown(LIST_IN_A_CHAPTER)],
    ['Word', () => docx(para('Chapter One', { style: 'Heading1' }) + para('She counted the bags:') + ['one', 'two', 'three', 'done'].map((w) => listItem(w, '1', 0)).join('') + para('Then she left.'))],
  ])('keeps a %s list of number words in its chapter', async (_name, read) => {
    const book = build(await read());
    const chapters = book.parts.flatMap((p) => p.chapters);
    expect(chapters.map((c) => c.title)).toEqual(['Chapter One']);
    expect(chapters[0]?.scenes.map((s) => contentPlainText(s.content).trim())).toEqual(['She counted the bags:\none\ntwo\nthree\ndone\nThen she left.']);
  });
});
