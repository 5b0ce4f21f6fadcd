import { describe, expect, it } from 'vitest';

import { countWords } from '../data/content/countWords';
import { contentPlainText } from '../data/content/plainText';
import { buildImportedManuscript } from './buildImportedManuscript';
import { detectStructure } from './detectStructure';
import { H1, LONG, NEW_PAGE, paragraphsOf, type Line } from './importFixture';

function build(lines: Line[], notes: string[] = []) {
  const paragraphs = paragraphsOf(lines);
  return buildImportedManuscript(detectStructure(paragraphs), paragraphs, notes);
}

/** Each part as its title and chapters; each chapter as its title and scene texts. */
function outline(lines: Line[]) {
  return build(lines).parts.map((p) => [p.title, p.chapters.map((c) => [c.title, c.scenes.map((s) => contentPlainText(s.content).trim())])]);
}

const pages = (lines: Line[], notes: string[] = []) => build(lines, notes).matter.map((m) => [m.position, m.title, contentPlainText(m.content).trim()]);

describe('buildImportedManuscript', () => {
  it.each<[string, Line[], unknown]>([
    ['chapters after part headings keep their parts', ['Part One', ['1', H1], 'a', 'Part Two', ['2', H1], 'b'], [['Part One', [['1', ['a']]]], ['Part Two', [['2', ['b']]]]]],
    ['chapters without a part heading go in one untitled part', [['One', H1], 'a', ['Two', H1], 'b'], [['', [['One', ['a']], ['Two', ['b']]]]]],
    ['a heading straight after a heading gets one empty scene', [['One', H1], ['Two', H1], 'b'], [['', [['One', ['']], ['Two', ['b']]]]]],
    ['three breaks between four stretches give four scenes; a break after a heading none', [['One', H1], '***', 'a', '***', 'b', '* * *', 'e', '#', 'f'], [['', [['One', ['a', 'b', 'e', 'f']]]]]],
    ['no chapter at all: one chapter, cut at scene breaks', ['Once.', LONG, '***', 'Later.'], [['', [['', [`Once.\n${LONG}`, 'Later.']]]]]],
    ['prose under a part heading opens its first chapter', ['Part One', 'Rain.', ['1', H1], 'a'], [['Part One', [['1', ['Rain.', 'a']]]]]],
    ['prose under the last part with no chapter after it', [['1', H1], 'a', 'Part Two', 'Tail.'], [['', [['1', ['a']]]], ['Part Two', [['', ['Tail.']]]]]],
    ['a long paragraph on a new page opens an untitled chapter and stays', [['1', H1], 'a', [LONG, NEW_PAGE], 'b'], [['', [['1', ['a']], ['', [`${LONG}\nb`]]]]]],
  ])('%s', (_name, lines, expected) => {
    expect(outline(lines)).toEqual(expected);
  });

  it('takes title, author and front matter, and puts matter after a chapter at the back', () => {
    const lines: Line[] = ['The Flood', 'by Ann Lee', 'For my mother.', 'Dedication', 'To A.', ['1', H1], 'a', 'Acknowledgements', 'Thanks.', 'Afterword', 'More.'];
    const book = build(lines, ['<p>1. A note.</p>']);
    expect([book.title, book.author]).toEqual(['The Flood', 'Ann Lee']);
    expect(pages(lines, ['<p>1. A note.</p>'])).toEqual([
      ['front', 'Front matter', 'For my mother.'],
      ['front', 'Dedication', 'To A.'],
      ['back', 'Acknowledgements', 'Thanks.'],
      ['back', 'Afterword', 'More.'],
      ['back', 'Notes', '1. A note.'],
    ]);
  });

  // Exports put front pages before the chapters, so a page read as back matter would move to the end of the book.
  const HEADING = { alignment: 'center', bold: true, pageBreakBefore: true };
  it.each<[string, Line[], unknown]>([
    ['after a prologue', [['Prologue', H1], 'a', 'Dedication', 'To A.', ['Chapter 1', H1], 'b', 'Afterword', 'More.'], [['front', 'Dedication', 'To A.'], ['back', 'Afterword', 'More.']]],
    [
      'under a title page read as a chapter',
      [['Emma', { alignment: 'center', bold: true }], ['Jane Austen', { alignment: 'center' }], ['1815', { alignment: 'center' }], ['Advertisement', HEADING], 'This little work.', ['Chapter 1', HEADING], LONG],
      [['front', 'Advertisement', 'This little work.']],
    ],
  ])('puts a matter page before the first numbered chapter at the front: %s', (_name, lines, expected) => {
    expect(pages(lines)).toEqual(expected);
  });

  it('takes the author from under a year, and keeps the year as front matter', () => {
    const lines: Line[] = ['PERSUASION', '(1818)', 'by', 'Jane Austen', ['1', H1], 'a'];
    const book = build(lines);
    expect([book.title, book.author]).toEqual(['PERSUASION', 'Jane Austen']);
    expect(pages(lines)).toEqual([['front', 'Front matter', '(1818)']]);
  });

  it('counts words as the editor does', () => {
    const [scene] = build([['1', H1], ['Line one<br>line two', { html: '<p>Line one<br>line two</p>' }], '<li>an item</li>', 'Tom &amp; Ann']).parts[0]?.chapters[0]?.scenes ?? [];
    expect(scene?.wordCount).toBe(countWords(contentPlainText(scene?.content ?? '')));
    expect(scene?.title).toBe('Scene 1');
  });

  it('makes an empty book from nothing', () => {
    expect(build([])).toEqual({ title: '', author: '', matter: [], parts: [] });
  });
});
