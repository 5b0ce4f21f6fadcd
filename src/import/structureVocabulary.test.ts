import { describe, expect, it } from 'vitest';

import { headingScore, headingSignals } from './headingSignals';
import { newImportParagraph } from './importParagraph';
import { chapterNumberOf, isHeadingStyle, isSceneBreak, partNumberOf, readsAsChapterNumber } from './structureVocabulary';

describe('chapter numbers', () => {
  it.each([
    ['Chapter Twenty-One', true, 21],
    ['CHAPTER XII', true, 12],
    ['chapter 7.', true, 7],
    ['One Hundred Five', true, 105],
    ['Two Hundred', true, 200],
    ['cc', true, 200],
    ['007', true, 7],
    ['Chapter —', true, undefined],
    ['Ch 3', false, undefined],
    ['Chapter Twenty One', false, undefined],
    ['Chapter 3: The Storm', false, undefined],
    ['Two Hundred One', false, undefined],
    ['1999', false, undefined],
    ['Chapter', false, undefined],
  ])('%s', (text, reads, number) => {
    expect(readsAsChapterNumber(text)).toBe(reads);
    expect(chapterNumberOf(text)).toBe(number);
  });
});

describe('partNumberOf', () => {
  it.each([
    ['Part One', 1],
    ['BOOK II', 2],
    ['Volume 3.', 3],
    ['Section Forty-Two —', 42],
    ['Part of the plan', undefined],
    ['Partly Two', undefined],
  ])('%s', (text, number) => {
    expect(partNumberOf(text)).toBe(number);
  });
});

describe('vocabulary', () => {
  it.each(['***', '* * *', '* * * * *', '#', '###', '~~~', '---', '___', '•', '❦', '⁂', '◆', '✦', '  * *  * '])('%s is a scene break', (text) => {
    expect(isSceneBreak(text)).toBe(true);
  });
  it.each(['**', '####', '--', '* x *', 'End.'])('%s is no scene break', (text) => {
    expect(isSceneBreak(text)).toBe(false);
  });
  it.each([
    ['Heading 1', true], ['heading2', true], ['Chapter Title', true], ['Part', true], ['Heading 3', false], ['Normal', false], [undefined, false],
  ])('heading style %s: %s', (style, yes) => {
    expect(isHeadingStyle(style)).toBe(yes);
  });
});

describe('heading score', () => {
  const long = 'x'.repeat(81);
  const p = (text: string, fields = {}) => newImportParagraph({ text, html: text, ...fields });
  it.each([
    ['a new page alone, however long', p(long, { pageBreakBefore: true }), undefined, 0.35],
    ['a short centred line alone', p('The Storm', { alignment: 'center' }), undefined, 0.25],
    ['a short centred line over long prose', p('The Storm', { alignment: 'center' }), p(long), 0.4],
    ['a short bold line in capitals', p('THE STORM', { bold: true }), undefined, 0.35],
    ['capitals over long prose', p('THE STORM'), p(long), 0.3],
    ['everything at once, capped', p('CHAPTER I', { styleName: 'Heading 1', pageBreakBefore: true, bold: true }), undefined, 1],
    ['plain prose', p('It was late.'), p(long), 0],
  ])('%s', (_name, paragraph, next, score) => {
    expect(headingScore(headingSignals(paragraph, next))).toBe(score);
  });
});
