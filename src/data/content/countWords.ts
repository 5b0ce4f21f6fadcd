// The word count used throughout the data layer: the number of maximal runs
// of characters that are not whitespace.
//
// JavaScript's `\s` is exactly the whitespace set the count needs: tab, line
// feed, vertical tab, form feed, carriage return, space, U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF. Dashes
// and other punctuation are not whitespace, so "word—word" is one word.

const WORD = /\S+/g;

export function countWords(text: string): number {
  let count = 0;
  WORD.lastIndex = 0;
  while (WORD.exec(text) !== null) count += 1;
  return count;
}
