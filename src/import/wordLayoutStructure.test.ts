// Structure read from a Word file's page layout: a title page, a chapter's
// subheading under its number, and matter pages headed as chapters are.

import { describe, expect, it } from 'vitest';

import { detectStructure } from './detectStructure';
import { LONG, paragraphsOf, type Line } from './importFixture';
import type { ImportParagraph } from './importParagraph';

const kinds = (lines: Line[]) => detectStructure(paragraphsOf(lines)).map((c) => (c.title === '' ? c.kind : `${c.kind}:${c.title}`));

const CENTRED: Partial<ImportParagraph> = { alignment: 'center' };
const TITLE: Partial<ImportParagraph> = { alignment: 'center', bold: true };
const HEADING: Partial<ImportParagraph> = { alignment: 'center', bold: true, pageBreakBefore: true };
const heading = (text: string): Line => [text, HEADING];
const centred = (text: string): Line => [text, CENTRED];

describe('structure from a Word file’s page layout', () => {
  it.each<[string, Line[], string[]]>([
    ['a title and its author', [['Emma', TITLE], centred('JANE AUSTEN'), heading('Chapter 1'), LONG], ['title:Emma', 'author:JANE AUSTEN', 'chapter:Chapter 1', 'prose']],
    ['a byline under the title', [['The Flood', TITLE], centred('by Ann Lee'), heading('Chapter 1'), LONG], ['title:The Flood', 'author:Ann Lee', 'chapter:Chapter 1', 'prose']],
    ['a year under the title is no author', [['The Flood', TITLE], centred('1923'), heading('Chapter 1'), LONG], ['title:The Flood', 'matter:Front matter', 'chapter:Chapter 1', 'prose']],
    ['a title alone on its page', [['Persuasion', TITLE], heading('Chapter 1'), LONG], ['title:Persuasion', 'chapter:Chapter 1', 'prose']],
    ['a title page before a dedication', [['Emma', TITLE], centred('Jane Austen'), heading('Dedication'), 'For B.', heading('Chapter 1'), LONG], ['title:Emma', 'author:Jane Austen', 'matter:Dedication', 'prose', 'chapter:Chapter 1', 'prose']],
    ['no title page when a third line shares the page', [['Emma', TITLE], centred('Jane Austen'), centred('1815'), heading('Chapter 1'), LONG], ['chapter:Emma', 'prose', 'prose', 'chapter:Chapter 1', 'prose']],
    ['no title page when its line reads as a chapter', [['Chapter One', TITLE], heading('Chapter 2'), LONG], ['chapter:Chapter One', 'chapter:Chapter 2', 'prose']],
  ])('title page: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  // With no page break under it, a title is told by what stands under it: a heading, with at most a byline between.
  it.each<[string, Line[], string[]]>([
    ['a byline, then the first chapter', [['Emma', TITLE], centred('by Jane Austen'), ['Chapter 1', TITLE], LONG], ['title:Emma', 'author:Jane Austen', 'chapter:Chapter 1', 'prose']],
    ['bold capitals over a styled chapter', [['EMMA', { bold: true }], 'Jane Austen', ['Chapter 1', { styleName: 'Heading 1' }], LONG], ['title:EMMA', 'author:Jane Austen', 'chapter:Chapter 1', 'prose']],
    ['straight over a part', [['Emma', TITLE], ['Volume I', TITLE], ['Chapter 1', TITLE], LONG], ['title:Emma', 'part:Volume I', 'chapter:Chapter 1', 'prose']],
    ['no title over prose', [['The Storm', TITLE], LONG, ['Chapter 1', TITLE], LONG], ['chapter:The Storm', 'prose', 'chapter:Chapter 1', 'prose']],
    ['no title over a short sentence', [['The Storm', TITLE], 'It rained.', ['Chapter 1', TITLE], LONG], ['chapter:The Storm', 'prose', 'chapter:Chapter 1', 'prose']],
    ['no title over two lines', [['The Storm', TITLE], 'by Ann Lee', 'March 1811', ['Chapter 1', TITLE], LONG], ['chapter:The Storm', 'prose', 'prose', 'chapter:Chapter 1', 'prose']],
    ['no title from a chapter number', [['Chapter One', TITLE], ['Chapter 2', TITLE], LONG], ['chapter:Chapter One', 'chapter:Chapter 2', 'prose']],
    ['no title from a story part', [['Prologue', TITLE], ['Chapter 1', TITLE], LONG], ['chapter:Prologue', 'chapter:Chapter 1', 'prose']],
    [
      'no title from the first of several headings over numbered chapters',
      [['The Early Years', TITLE], ['Chapter 1', TITLE], LONG, ['Homecoming', TITLE], ['Chapter 2', TITLE], LONG],
      ['chapter:The Early Years', 'chapter:Chapter 1', 'prose', 'chapter:Homecoming', 'chapter:Chapter 2', 'prose'],
    ],
  ])('title over a heading: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  it.each<[string, Line[], string[]]>([
    ['a number at its place over a subheading that reads as a number', [heading('Chapter 1'), centred('CHAPTER XIX'), LONG, heading('Chapter 2'), centred('CHAPTER I'), LONG], ['chapter:CHAPTER XIX', 'chapterName', 'prose', 'chapter:CHAPTER I', 'chapterName', 'prose']],
    ['a number at its place over a name', [heading('Chapter 1'), centred('The Storm'), 'Short.'], ['chapter:The Storm', 'chapterName', 'prose']],
    ['a number away from its place keeps both', [heading('Chapter 19'), centred('CHAPTER I'), LONG], ['chapter:Chapter 19: CHAPTER I', 'chapterName', 'prose']],
    ['a subheading that takes a name line of its own keeps it', [heading('Chapter 1'), centred('CHAPTER XIX'), 'The Ball', LONG], ['chapter:CHAPTER XIX: The Ball', 'chapterName', 'chapterName', 'prose']],
    ['the first chapter opening the document, with no break before it', [['Chapter 1', TITLE], centred('The Storm'), LONG, heading('Chapter 2'), centred('The Calm'), LONG], ['chapter:The Storm', 'chapterName', 'prose', 'chapter:The Calm', 'chapterName', 'prose']],
    ['a short first paragraph under a heading stays prose', [heading('Chapter 1'), 'March 1811', LONG, heading('Chapter 2'), 'Dear Sir', LONG], ['chapter:Chapter 1', 'prose', 'prose', 'chapter:Chapter 2', 'prose', 'prose']],
    ['a bold line under the heading is no subheading', [heading('Chapter 1'), ['CHAPTER XIX', TITLE], LONG], ['chapter:Chapter 1', 'chapter:CHAPTER XIX', 'prose']],
  ])('subheading: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  it.each<[string, Line[], string[]]>([
    [
      'pages before the first numbered chapter and after the last',
      [heading('A Map of the Harbour'), 'The quay.', heading('Prologue'), LONG, heading('Chapter 1'), LONG, heading('Epilogue'), LONG, heading('A Note on the Text'), 'As printed.'],
      ['matter:A Map of the Harbour', 'prose', 'chapter:Prologue', 'prose', 'chapter:Chapter 1', 'prose', 'chapter:Epilogue', 'prose', 'matter:A Note on the Text', 'prose'],
    ],
    [
      'pages above chapter one set as its heading is, with no page breaks',
      [['Emma', TITLE], centred('by Ann Lee'), ['Advertisement', TITLE], 'This little work.', ['A Preface', TITLE], 'Short.', ['Chapter 1', TITLE], LONG],
      ['title:Emma', 'author:Ann Lee', 'matter:Advertisement', 'prose', 'matter:A Preface', 'prose', 'chapter:Chapter 1', 'prose'],
    ],
    [
      'not a heading under a prologue, with no page breaks',
      [['Emma', TITLE], centred('by Ann Lee'), ['Prologue', TITLE], LONG, ['A Letter', TITLE], LONG, ['Chapter 1', TITLE], LONG],
      ['title:Emma', 'author:Ann Lee', 'chapter:Prologue', 'prose', 'chapter:A Letter', 'prose', 'chapter:Chapter 1', 'prose'],
    ],
    ['not a heading set otherwise', [['Emma', TITLE], ['Advertisement', TITLE], 'Short.', ['Chapter 1', { styleName: 'Heading 1' }], LONG], ['title:Emma', 'chapter:Advertisement', 'prose', 'chapter:Chapter 1', 'prose']],
    ['named chapters between numbered ones stay chapters', [heading('Chapter 1'), LONG, heading('Interval'), LONG, heading('Chapter 2'), LONG], ['chapter:Chapter 1', 'prose', 'chapter:Interval', 'prose', 'chapter:Chapter 2', 'prose']],
    ['without a numbered chapter every heading stays a chapter', [heading('The Storm'), LONG, heading('A Note'), 'As printed.'], ['chapter:The Storm', 'prose', 'chapter:A Note', 'prose']],
    ['a heading not on a page of its own stays a chapter', [heading('Chapter 1'), LONG, ['The Calm', { styleName: 'Heading 1' }], LONG], ['chapter:Chapter 1', 'prose', 'chapter:The Calm', 'prose']],
    [
      'a heading alone on its page before a chapter heads a part, however it is worded',
      [heading('The Early Years'), heading('Chapter 1'), LONG, heading('Prologue'), heading('Chapter 2'), LONG, heading('Chapter 3'), heading('Chapter 4'), LONG],
      ['part:The Early Years', 'chapter:Chapter 1', 'prose', 'chapter:Prologue', 'chapter:Chapter 2', 'prose', 'chapter:Chapter 3', 'chapter:Chapter 4', 'prose'],
    ],
    [
      'the first part opening the document, beside later parts, is no title page',
      [['The Early Years', TITLE], heading('Chapter 1'), LONG, heading('Homecoming'), heading('Chapter 2'), LONG],
      ['part:The Early Years', 'chapter:Chapter 1', 'prose', 'part:Homecoming', 'chapter:Chapter 2', 'prose'],
    ],
    [
      'a title page before the first part',
      [['The Long Harbour', TITLE], heading('The Early Years'), heading('Chapter 1'), LONG, heading('Homecoming'), heading('Chapter 2'), LONG],
      ['title:The Long Harbour', 'part:The Early Years', 'chapter:Chapter 1', 'prose', 'part:Homecoming', 'chapter:Chapter 2', 'prose'],
    ],
  ])('part and matter pages: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });

  it.each<[string, Line[], string[]]>([
    ['a bold line inside a chapter that opens a page', [heading('Chapter 1'), LONG, ['A Letter', TITLE], LONG, heading('Chapter 2'), LONG], ['chapter:Chapter 1', 'prose', 'prose', 'prose', 'chapter:Chapter 2', 'prose']],
    ['not where numbered chapters run on without a break', [['Chapter 1', TITLE], LONG, ['A Letter', TITLE], LONG, ['Chapter 2', TITLE], LONG], ['chapter:Chapter 1', 'prose', 'chapter:A Letter', 'prose', 'chapter:Chapter 2', 'prose']],
    ['not a styled heading', [heading('Chapter 1'), LONG, ['A Letter', { ...TITLE, styleName: 'Heading 1' }], LONG], ['chapter:Chapter 1', 'prose', 'chapter:A Letter', 'prose']],
  ])('headings inside scenes: %s', (_name, lines, expected) => {
    expect(kinds(lines)).toEqual(expected);
  });
});
