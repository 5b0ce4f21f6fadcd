// A Word manuscript's title page, read by its look alone: a bold centred
// title and its byline give the project's title and author whether or not a
// page break stands under them, and a page before chapter one stays at the
// front of the book.

import { describe, expect, it } from 'vitest';

import { makeDocx, para } from './docxFixture';
import { importManuscriptBytes } from './readManuscript';

const CENTRE = '<w:jc w:val="center"/>';
const NEW_PAGE = '<w:pageBreakBefore/>';
const LONG = 'The rain had not stopped for three days, and the river was already over the lower fields by noon.';

type Headings = 'bold' | 'styled';
const heading = (text: string, look: Headings, newPage: boolean) =>
  look === 'styled'
    ? para(text, { style: 'Heading1', props: newPage ? NEW_PAGE : '' })
    : para(text, { bold: true, props: CENTRE + (newPage ? NEW_PAGE : '') });

interface Case {
  byline?: string;
  headings: Headings;
  /** A page break under the title page, before the first heading. */
  breakUnderTitle: boolean;
  /** Whether the chapters after the first open pages. */
  chapterPages: boolean;
  advertisement?: true;
}

function body(c: Case): string {
  const lines = [para('Northanger Abbey', { bold: true, props: CENTRE })];
  if (c.byline !== undefined) lines.push(para(c.byline, { props: CENTRE }));
  if (c.advertisement) {
    lines.push(heading('Advertisement by the Authoress', c.headings, c.breakUnderTitle), para('This little work was finished in the year 1803.'));
  }
  lines.push(heading('CHAPTER 1', c.headings, c.advertisement ? c.chapterPages : c.breakUnderTitle), para(LONG));
  lines.push(heading('CHAPTER 2', c.headings, c.chapterPages), para(LONG));
  return lines.join('');
}

async function importCase(c: Case) {
  const bytes = await makeDocx(body(c), { styles: { Heading1: 'heading 1' } });
  const { imported } = await importManuscriptBytes('docx', bytes);
  return {
    title: imported.title,
    author: imported.author,
    chapters: imported.parts.flatMap((p) => p.chapters.map((ch) => ch.title)),
    matter: imported.matter.map((m) => `${m.position ?? 'front'}: ${m.title}`),
  };
}

const BYLINE = 'by Jane Austen';

describe('a Word title page read by its look', () => {
  it.each<[string, Case, string]>([
    ['a byline, bold headings, no break under the title page', { byline: BYLINE, headings: 'bold', breakUnderTitle: false, chapterPages: true }, 'Jane Austen'],
    ['no byline, bold headings, no break under the title page', { headings: 'bold', breakUnderTitle: false, chapterPages: true }, ''],
    ['a byline in capitals, bold headings, no page breaks at all', { byline: 'JANE AUSTEN', headings: 'bold', breakUnderTitle: false, chapterPages: false }, 'JANE AUSTEN'],
    ['a byline, styled headings, no page breaks at all', { byline: BYLINE, headings: 'styled', breakUnderTitle: false, chapterPages: false }, 'Jane Austen'],
    ['no byline, styled headings, no page breaks at all', { headings: 'styled', breakUnderTitle: false, chapterPages: false }, ''],
    ['a byline, bold headings, a break under the title page', { byline: BYLINE, headings: 'bold', breakUnderTitle: true, chapterPages: true }, 'Jane Austen'],
  ])('gives the title and author, and no chapter named after the book: %s', async (_name, c, author) => {
    expect(await importCase(c)).toEqual({ title: 'Northanger Abbey', author, chapters: ['CHAPTER 1', 'CHAPTER 2'], matter: [] });
  });

  it.each<[string, Case]>([
    ['styled headings, no page breaks at all', { byline: BYLINE, headings: 'styled', breakUnderTitle: false, chapterPages: false, advertisement: true }],
    ['styled headings on new pages, no break under the title page', { byline: BYLINE, headings: 'styled', breakUnderTitle: false, chapterPages: true, advertisement: true }],
    ['bold headings on new pages, no break under the title page', { byline: BYLINE, headings: 'bold', breakUnderTitle: false, chapterPages: true, advertisement: true }],
    ['bold headings, no page breaks at all', { byline: BYLINE, headings: 'bold', breakUnderTitle: false, chapterPages: false, advertisement: true }],
    ['bold headings, all on new pages', { byline: BYLINE, headings: 'bold', breakUnderTitle: true, chapterPages: true, advertisement: true }],
    ['no byline, styled headings, no page breaks at all', { headings: 'styled', breakUnderTitle: false, chapterPages: false, advertisement: true }],
  ])('keeps a page before chapter one at the front: %s', async (_name, c) => {
    const book = await importCase(c);
    expect(book).toMatchObject({ title: 'Northanger Abbey', chapters: ['CHAPTER 1', 'CHAPTER 2'], matter: ['front: Advertisement by the Authoress'] });
    expect(book.author).toBe(c.byline === undefined ? '' : 'Jane Austen');
  });
});
