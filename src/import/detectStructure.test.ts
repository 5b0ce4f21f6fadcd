import { describe, expect, it } from 'vitest';

import { detectStructure } from './detectStructure';
import { H1, hashes, LONG, NEW_PAGE, paragraphsOf, type Line } from './importFixture';

const kinds = (lines: Line[]) => detectStructure(paragraphsOf(lines)).map((c) => (c.title === '' ? c.kind : `${c.kind}:${c.title}`));

describe('detectStructure', () => {
  it.each<[string, Line[], string[]]>([
    ['story part names and matter titles', ['Prologue', LONG, 'Acknowledgements', 'Prologue note'], ['chapter:Prologue', 'prose', 'matter:Acknowledgements', 'matter:Prologue note']],
    ['parts by number', ['Part One', 'BOOK II', 'Volume 3.'], ['part:Part One', 'part:BOOK II', 'part:Volume 3.']],
    ['a bold short line in capitals; capitals over prose are not', [['THE STORM', { bold: true }], LONG, 'THE CALM', LONG], ['chapter:THE STORM', 'prose', 'prose', 'prose']],
    ['a numbered heading with a name on one line needs other signals', [LONG, 'Chapter 3: The Storm', LONG, ['Chapter 4: The Calm', NEW_PAGE], LONG, ['Chapter 5: After', { alignment: 'center' }]], ['matter:Front matter', 'matter:Front matter', 'matter:Front matter', 'chapter:Chapter 4: The Calm', 'prose', 'prose']],
    ['no heading signals at all', ['Once upon a time', LONG, '* * *', LONG], ['prose', 'prose', 'sceneBreak', 'prose']],
  ])('%s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  it.each<[string, Line[], string[]]>([
    ['title and author above chapters', ['The Flood', 'by Ann Lee', ['Chapter 1', H1], LONG], ['title:The Flood', 'author:Ann Lee', 'chapter:Chapter 1', 'prose']],
    ['no chapters: both stay prose', ['The Flood', 'by Ann Lee', LONG], ['prose', 'prose', 'prose']],
    ['a bare "by" is no author', ['The Flood', 'by', ['Chapter 1', H1]], ['title:The Flood', 'matter:Front matter', 'chapter:Chapter 1']],
    ['a year is no author', ['The Flood', '1923', ['Chapter 1', H1]], ['title:The Flood', 'matter:Front matter', 'chapter:Chapter 1']],
    ['a sentence is no title', ['It rained.', ['Chapter 1', H1]], ['matter:Front matter', 'chapter:Chapter 1']],
    ['the Title style is the title, not a chapter', [['The Flood', { styleName: 'Title' }], LONG], ['title:The Flood', 'prose']],
    ['front matter before the first chapter, blank lines staying prose', ['The Flood', 'Ann Lee', 'For my mother.', ' ', 'Chapter 1', LONG], ['title:The Flood', 'author:Ann Lee', 'matter:Front matter', 'prose', 'chapter:Chapter 1', 'prose']],
    ['prose under a part heading is no front matter', ['Part One', 'The year it rained.', ['Chapter 1', H1]], ['part:Part One', 'prose', 'chapter:Chapter 1']],
  ])('%s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  // Title pages as old books open: a year under the title, "by" alone on its line.
  it.each<[string, Line[], string[]]>([
    ['a year in brackets, then "By" and the name', ['MANSFIELD PARK', '(1814)', 'By Jane Austen', ['Chapter 1', H1]], ['title:MANSFIELD PARK', 'matter:Front matter', 'author:Jane Austen', 'chapter:Chapter 1']],
    ['"by" alone over the name', ['PERSUASION', 'by', 'Jane Austen', ['Chapter 1', H1]], ['title:PERSUASION', 'author', 'author:Jane Austen', 'chapter:Chapter 1']],
    ['a year, then "by" alone over the name', ['Northanger Abbey', '1817', 'BY', 'JANE AUSTEN', ['Chapter 1', H1]], ['title:Northanger Abbey', 'matter:Front matter', 'author', 'author:JANE AUSTEN', 'chapter:Chapter 1']],
    ['a line of no letters alone is no author', ['The Flood', '(1814)', ['Chapter 1', H1]], ['title:The Flood', 'matter:Front matter', 'chapter:Chapter 1']],
    ['a plain line under a year is no author', ['The Flood', '(1814)', 'A Novel', ['Chapter 1', H1]], ['title:The Flood', 'matter:Front matter', 'matter:Front matter', 'chapter:Chapter 1']],
    ['"by" over a sentence is no author', ['The Flood', 'by', 'It rained all night.', ['Chapter 1', H1]], ['title:The Flood', 'matter:Front matter', 'matter:Front matter', 'chapter:Chapter 1']],
  ])('title and author: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  it.each<[string, Line[], string[]]>([
    ['CHAPTER over ONE', ['CHAPTER', 'ONE', LONG], ['chapterName', 'chapter:CHAPTER ONE', 'prose']],
    ['a plain Part over Two', ['Part', ['Two', NEW_PAGE], LONG], ['chapterName', 'part:Part Two', 'prose']],
    ['a number over a name in the same style', [['1', H1], ['The Storm', H1], LONG], ['chapter:1: The Storm', 'chapterName', 'prose']],
    ['a number over a plain name line', ['1.', 'The Storm', LONG], ['chapter:1. The Storm', 'chapterName', 'prose']],
    ['a number over a sentence', ['1', 'It rained.', LONG], ['chapter:1', 'prose', 'prose']],
    ['two styled chapter lines are not joined', [['CHAPTER', H1], ['ONE', H1], LONG], ['chapter:CHAPTER', 'chapter:ONE', 'prose']],
    ['a scene break under a number in the same style names it', ['7', '***', LONG], ['chapter:7: ***', 'chapterName', 'prose']],
    ['word above and name below', ['Chapter', 'Two', 'The Calm', LONG], ['chapterName', 'chapter:Chapter Two: The Calm', 'chapterName', 'prose']],
  ])('two-line headings: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  // Headings by their levels, as a book's own Markdown export writes it: the
  // title over "##" chapters and matter pages, each chapter's number over its
  // title one level down.
  const [L1, L2, L3] = [hashes(1), hashes(2), hashes(3)];
  it.each<[string, Line[], string[]]>([
    ['a title one level down is the name, even one that reads as a number', [['Chapter 19', L2], ['CHAPTER I', L3], LONG, ['Chapter 20', L2], ['The Storm', L3], LONG], ['chapter:CHAPTER I', 'chapterName', 'prose', 'chapter:The Storm', 'chapterName', 'prose']],
    ['a Word heading one level down', [['Chapter 1', H1], ['Part of It', { styleName: 'Heading 2' }], LONG], ['chapter:Part of It', 'chapterName', 'prose']],
    ['two levels down is no name', [['Chapter 1', L2], ['Aside', hashes(4)], LONG], ['chapter:Chapter 1', 'prose', 'prose']],
    ['a title alone over the first chapter', [['Persuasion', L1], ['Chapter 1', L2], LONG], ['title:Persuasion', 'chapter:Chapter 1', 'prose']],
    ['a title alone over a part', [['Emma', L1], ['Volume I', L1], ['Chapter 1', L2], LONG], ['title:Emma', 'part:Volume I', 'chapter:Chapter 1', 'prose']],
    ['a title over the author and a year, not in italics', [['Emma', L1], '(1815)', 'by', 'Jane Austen', ['Chapter 1', L2], LONG], ['title:Emma', 'matter:Front matter', 'author', 'author:Jane Austen', 'chapter:Chapter 1', 'prose']],
    ['a title over a sentence is a chapter', [['The Storm', L1], 'It rained.', ['Chapter 1', L2], LONG], ['chapter:The Storm', 'prose', 'chapter:Chapter 1', 'prose']],
    ['a prologue over the first chapter is no title', [['Prologue', L1], ['Chapter 1', L2], LONG], ['chapter:Prologue', 'chapter:Chapter 1', 'prose']],
    ['a first heading over prose is a chapter', [['The Storm', L1], LONG, ['Chapter 1', L2], LONG], ['chapter:The Storm', 'prose', 'chapter:Chapter 1', 'prose']],
    [
      'pages before the first and after the last numbered chapter are matter',
      [['Mansfield Park', L1], ['Front matter', L2], '(1814)', ['Chapter 1', L2], LONG, ['Interlude at Sea', L2], LONG, ['Chapter 2', L2], LONG, ['Epilogue', L2], LONG, ['A Note on the Text', L2], 'Spelling as printed.'],
      ['title:Mansfield Park', 'matter:Front matter', 'prose', 'chapter:Chapter 1', 'prose', 'chapter:Interlude at Sea', 'prose', 'chapter:Chapter 2', 'prose', 'chapter:Epilogue', 'prose', 'matter:A Note on the Text', 'prose'],
    ],
    ['a heading over a numbered chapter one level down is a part', [['Emma', L1], ['The Sea', L1], ['Chapter 1', L2], ['The Storm', L3], LONG, ['Part Two: Ashore', L1], ['Chapter 2', L2], LONG], ['title:Emma', 'part:The Sea', 'chapter:The Storm', 'chapterName', 'prose', 'part:Part Two: Ashore', 'chapter:Chapter 2', 'prose']],
    ['a heading over an unnumbered chapter stays a chapter', [['Chapter 1', L2], LONG, ['The Sea', L1], ['Coda', L2], LONG, ['Chapter 2', L2], LONG], ['chapter:Chapter 1', 'prose', 'chapter:The Sea', 'chapter:Coda', 'prose', 'chapter:Chapter 2', 'prose']],
    ['no title page: the first of several parts', [['The Sea', L1], ['Chapter 1', L2], LONG, ['Ashore', L1], ['Chapter 2', L2], LONG], ['part:The Sea', 'chapter:Chapter 1', 'prose', 'part:Ashore', 'chapter:Chapter 2', 'prose']],
    ['no numbered chapter: every heading a chapter', [['The Storm', L2], LONG, ['The Calm', L2], LONG], ['chapter:The Storm', 'prose', 'chapter:The Calm', 'prose']],
    ['a heading of another level than the numbered chapters stays', [['Chapter 1', L2], LONG, ['Coda', L1], LONG], ['chapter:Chapter 1', 'prose', 'chapter:Coda', 'prose']],
  ])('heading levels: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  it('opens an untitled chapter at a long paragraph on a new page, keeping it as prose', () => {
    const [first, second] = detectStructure(paragraphsOf([[LONG, NEW_PAGE], ['The End', NEW_PAGE]]));
    expect(first).toEqual({ index: 0, kind: 'chapter', title: '', keepsText: true });
    expect(second).toEqual({ index: 1, kind: 'chapter', title: 'The End' });
  });
});
