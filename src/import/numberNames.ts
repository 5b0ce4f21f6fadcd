// Chapter numbers in words and in Roman numerals, read exactly as the book's
// headings write them.

export { numberToWords, toRoman } from '../publishing/numbering';
