// How strongly a paragraph's layout says "chapter heading": each signal adds
// its weight, and 0.35 or more makes a heading. A new page alone reaches it;
// centring or boldness alone does not.

import type { ImportParagraph } from './importParagraph';
import { isHeadingStyle, isMatterTitle, isSceneBreak, isStoryPartName, partNumberOf, readsAsChapterNumber } from './structureVocabulary';

export type HeadingSignal = 'styled' | 'newPage' | 'chapterNumber' | 'centred' | 'bold' | 'capitals' | 'followedByProse';

export const HEADING_SIGNAL_WEIGHTS: Record<HeadingSignal, number> = {
  styled: 0.5,
  newPage: 0.35,
  chapterNumber: 0.4,
  centred: 0.25,
  bold: 0.2,
  capitals: 0.15,
  followedByProse: 0.15,
};

export const HEADING_THRESHOLD = 0.35;
export const SHORT_LINE_CHARS = 60;
const PROSE_CHARS = 80;

export function isShort(text: string): boolean {
  const length = text.trim().length;
  return length >= 1 && length <= SHORT_LINE_CHARS;
}

export function headingSignals(paragraph: ImportParagraph, next: ImportParagraph | undefined): HeadingSignal[] {
  const text = paragraph.text.trim();
  const short = isShort(text);
  const signals: HeadingSignal[] = [];
  if (isHeadingStyle(paragraph.styleName)) signals.push('styled');
  if (paragraph.pageBreakBefore) signals.push('newPage');
  if (readsAsChapterNumber(text)) signals.push('chapterNumber');
  if (short && paragraph.alignment === 'center') signals.push('centred');
  if (short && paragraph.bold) signals.push('bold');
  if (short && text === text.toUpperCase() && /[A-Z]/.test(text)) signals.push('capitals');
  if (signals.length > 0 && (next?.text.trim().length ?? 0) > PROSE_CHARS) signals.push('followedByProse');
  return signals;
}

// Summed in hundredths, so 0.2 + 0.15 is exactly the threshold.
export function headingScore(signals: HeadingSignal[]): number {
  const hundredths = signals.reduce((sum, s) => sum + Math.round(HEADING_SIGNAL_WEIGHTS[s] * 100), 0);
  return Math.min(hundredths, 100) / 100;
}

// What a laid-out page says beyond a single line's signals. Only a Word file
// carries alignment, boldness and new pages, so these never fire on Markdown.

function isCentred(paragraph: ImportParagraph | undefined): paragraph is ImportParagraph {
  return paragraph?.alignment === 'center' && isShort(paragraph.text);
}

/** A line that names a piece of the book by its wording alone is never a title page's. */
function namesAPiece(text: string): boolean {
  return readsAsChapterNumber(text) || isStoryPartName(text) || isMatterTitle(text) || partNumberOf(text) !== undefined || isSceneBreak(text);
}

/**
 * The lines of a title page at the very start: a bold centred title, an
 * optional centred line under it that is not bold (the author), and nothing
 * else before the next page starts. 0 when the book opens otherwise.
 */
export function titlePageLines(paragraphs: readonly ImportParagraph[]): 0 | 1 | 2 {
  const [title, second, third] = paragraphs;
  if (!isCentred(title) || !title.bold || title.pageBreakBefore || namesAPiece(title.text.trim())) return 0;
  if (second?.pageBreakBefore === true) return 1;
  if (isCentred(second) && !second.bold && third?.pageBreakBefore === true) return 2;
  return 0;
}

/** The paragraph at `index` starts a page: it follows a page break, or nothing comes before it. */
export function opensPage(paragraphs: readonly ImportParagraph[], index: number): boolean {
  return index === 0 || paragraphs[index]?.pageBreakBefore === true;
}

/**
 * Whether the line after `index` is the subheading of the heading there: a
 * bold centred line that opens a page, and right under it, on the same page,
 * a short centred line that is not bold. Such a line is the chapter's name
 * whatever it reads as, even a number ("Chapter 19" over "CHAPTER I").
 */
export function hasSubheading(paragraphs: readonly ImportParagraph[], index: number): boolean {
  const heading = paragraphs[index];
  const line = paragraphs[index + 1];
  return opensPage(paragraphs, index) && isCentred(heading) && heading.bold && isCentred(line) && !line.bold && !line.pageBreakBefore;
}
