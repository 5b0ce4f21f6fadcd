// How strongly a paragraph's layout says "chapter heading": each signal adds
// its weight, and 0.35 or more makes a heading. A new page alone reaches it;
// centring or boldness alone does not.

import type { ImportParagraph } from './importParagraph';
import { isHeadingStyle, readsAsChapterNumber } from './structureVocabulary';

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
