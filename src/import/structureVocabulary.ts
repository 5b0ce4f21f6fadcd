// The words and marks by which a manuscript's layout shows its structure:
// scene breaks, chapter and part numbers, matter titles and heading styles.
// Every test is on the paragraph's text with white space trimmed.

import { numberToWords, toRoman } from '../publishing/numbering';

export const SCENE_BREAK_PATTERN = /^(?:\*(?:\s*\*){2,}|#{1,3}|~{3,}|-{3,}|_{3,}|[•❦⁂◆✦])$/;
export const STORY_PART_NAMES = ['prologue', 'epilogue', 'interlude'];
export const MATTER_TITLES = [
  'dedication', 'copyright', 'epigraph', 'foreword', 'preface', 'prologue note', 'afterword',
  'acknowledgement', 'acknowledgements', 'acknowledgments', 'about the author', 'also by',
  'also by this author', 'contents', 'table of contents',
];
export const PART_WORDS = ['part', 'book', 'section', 'volume'];

const HIGHEST_NUMBER = 200;
const LINE_ENDING_MARKS = '.:\u2014\u2013-';
const CHAPTER_WORD = /^chapter\s+/i;
const DIGITS = /^\d{1,3}$/;

// Every form in lower case: "twenty-one", "xxi".
const NUMBER_FORMS = new Map<string, number>();
for (let n = HIGHEST_NUMBER; n >= 1; n -= 1) {
  NUMBER_FORMS.set(numberToWords(n).toLowerCase(), n);
  NUMBER_FORMS.set(toRoman(n).toLowerCase(), n);
}

/**
 * The text without the stops, colons and dashes that end it. A loop from the
 * end, as a pattern anchored there would rescan a long run of marks from
 * each of them.
 */
function withoutLineEnding(text: string): string {
  let end = text.length;
  while (end > 0 && LINE_ENDING_MARKS.includes(text.charAt(end - 1))) end -= 1;
  return text.slice(0, end);
}

function numberOf(text: string): number | undefined {
  const lower = text.toLowerCase();
  return DIGITS.test(lower) ? Number(lower) : NUMBER_FORMS.get(lower);
}

export function isSceneBreak(text: string): boolean {
  return SCENE_BREAK_PATTERN.test(text.trim());
}

export function isStoryPartName(text: string): boolean {
  return STORY_PART_NAMES.includes(text.trim().toLowerCase());
}

export function isMatterTitle(text: string): boolean {
  return MATTER_TITLES.includes(text.trim().toLowerCase());
}

export function isPartWord(text: string): boolean {
  return PART_WORDS.includes(text.trim().toLowerCase());
}

export function readsAsChapterNumber(text: string): boolean {
  const ended = withoutLineEnding(text.trim());
  const rest = ended.replace(CHAPTER_WORD, '').trim();
  if (rest === '') return ended !== rest && CHAPTER_WORD.test(ended);
  return numberOf(rest) !== undefined;
}

export function chapterNumberOf(text: string): number | undefined {
  const rest = withoutLineEnding(text.trim().replace(CHAPTER_WORD, '')).trim();
  return rest === '' ? undefined : numberOf(rest);
}

export function partNumberOf(text: string): number | undefined {
  const match = /^(\S+)\s+([\s\S]+)$/.exec(withoutLineEnding(text.trim()).trim());
  if (!match || !isPartWord(match[1] ?? '')) return undefined;
  return numberOf((match[2] ?? '').trim());
}

export function isHeadingStyle(styleName: string | undefined): boolean {
  if (styleName === undefined) return false;
  const lower = styleName.toLowerCase();
  return /^heading\s*[12]$/.test(lower) || /chapter|title|part/.test(lower);
}
