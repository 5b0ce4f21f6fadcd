// Chapter numbers as a book sets them, and the heading templates.

const ONES = [
  '', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
  'Eleven', 'Twelve', 'Thirteen', 'Fourteen', 'Fifteen', 'Sixteen', 'Seventeen', 'Eighteen', 'Nineteen',
];
const TENS = ['', '', 'Twenty', 'Thirty', 'Forty', 'Fifty', 'Sixty', 'Seventy', 'Eighty', 'Ninety'];

function belowHundred(n: number): string {
  if (n < 20) return ONES[n] ?? '';
  const units = n % 10;
  const tens = TENS[Math.floor(n / 10)] ?? '';
  return units === 0 ? tens : `${tens}-${ONES[units] ?? ''}`;
}

/** 1 to 999 in capitalised words with no "and" ("Three Hundred Forty-One"); any other number in digits. */
export function numberToWords(n: number): string {
  if (!Number.isInteger(n) || n < 1 || n > 999) return String(n);
  if (n < 100) return belowHundred(n);
  const rest = n % 100;
  const hundreds = `${ONES[Math.floor(n / 100)] ?? ''} Hundred`;
  return rest === 0 ? hundreds : `${hundreds} ${belowHundred(rest)}`;
}

const NUMERALS: readonly [number, string][] = [
  [1000, 'M'], [900, 'CM'], [500, 'D'], [400, 'CD'], [100, 'C'], [90, 'XC'],
  [50, 'L'], [40, 'XL'], [10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I'],
];

/** 1 to 3999 in Roman numerals; any other number in digits. */
export function toRoman(n: number): string {
  if (!Number.isInteger(n) || n < 1 || n > 3999) return String(n);
  let rest = n;
  let result = '';
  for (const [value, numeral] of NUMERALS) {
    while (rest >= value) {
      result += numeral;
      rest -= value;
    }
  }
  return result;
}

export interface ChapterNumbering {
  n: string;
  words: string;
  roman: string;
}

export function chapterNumbering(n: number): ChapterNumbering {
  return { n: String(n), words: numberToWords(n), roman: toRoman(n) };
}

/**
 * Replaces each `{name}` by its value. A token with no value stays as
 * written, so a typo in a template shows in the book instead of vanishing.
 */
export function fillTemplate(template: string, values: Readonly<Record<string, string>>): string {
  return template.replace(/\{(\w+)\}/g, (token, name: string) => (Object.hasOwn(values, name) ? (values[name] ?? '') : token));
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The heading's number however it is written (digits, words, a Roman
// numeral) reads as one token, so "Chapter 2", "CHAPTER  TWO" and
// "chapter ii" all come out as "chapter #".
function headingKey(text: string, n: number): string {
  const words = numberToWords(n).toLowerCase().split(/[-\s]+/).map(escapeRegExp).join('[-\\s]+');
  return text
    .toLowerCase()
    .replace(/\s+/g, ' ')
    .trim()
    .replace(new RegExp(`(?<![\\p{L}\\p{N}])(?:0*${String(n)}|${words}|${toRoman(n).toLowerCase()})(?![\\p{L}\\p{N}])`, 'gu'), '#');
}

/**
 * Whether a chapter's subheading only says its heading again, as an imported
 * manuscript's "Chapter 2" does under the heading "Chapter {n}": case, spacing
 * and the way the number is written aside.
 */
export function repeatsHeading(heading: string, subheading: string, n: number): boolean {
  return subheading.trim() !== '' && headingKey(heading, n) === headingKey(subheading, n);
}
