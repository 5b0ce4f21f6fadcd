// The find engine over plain strings and flattened documents.
//
// A query is always searched literally. A whole word is bounded by anything
// but a letter, a combining mark, a digit or an underscore of any script, so
// "Zoë" and "Ångström" are whole words where `\b`, which knows only ASCII,
// would find no edge after the "ë" or before the "Å".
//
// Matches never span two text nodes, and every count stops at
// `MATCH_COUNT_LIMIT`, which bounds the work on pathological text.

import { flattenContent, type FlatContent } from './plainText';

export const MATCH_COUNT_LIMIT = 10000;
export const SEARCH_CONTEXT_CHARS = 36;
export const SNIPPETS_PER_DOCUMENT = 20;

export interface SearchOptions {
  wholeWord: boolean;
  caseSensitive: boolean;
}

export interface MatchSnippet {
  before: string;
  text: string;
  after: string;
}

const SPECIAL = /[.*+?^${}()|[\]\\]/g;
const WORD_CHAR = '[\\p{L}\\p{M}\\p{N}_]';
const NOT_AFTER_WORD = `(?<!${WORD_CHAR})`;
const NOT_BEFORE_WORD = `(?!${WORD_CHAR})`;

export function escapeRegExp(text: string): string {
  return text.replace(SPECIAL, '\\$&');
}

export function buildSearchRegExp(query: string, options: SearchOptions): RegExp | undefined {
  const trimmed = query.trim();
  if (trimmed === '') return undefined;
  const escaped = escapeRegExp(trimmed);
  const source = options.wholeWord ? `${NOT_AFTER_WORD}${escaped}${NOT_BEFORE_WORD}` : escaped;
  return new RegExp(source, options.caseSensitive ? 'gu' : 'giu');
}

/** The expression itself when global, else a global copy, so `exec` advances. */
export function globalExpression(expression: RegExp): RegExp {
  return expression.global ? expression : new RegExp(expression.source, expression.flags + 'g');
}

const WORD_CHAR_AT_END = new RegExp(`${WORD_CHAR}$`, 'u');
const withoutLookbehind = new WeakMap<RegExp, RegExp>();

/**
 * The expression to scan with, and whether each match must be tested for a
 * word character before it. WebKit's engine runs any expression holding a
 * lookbehind in its interpreter, ten times slower over a book, so a
 * whole-word search scans without its leading test and makes it here.
 */
function scanner(expression: RegExp): { re: RegExp; testBefore: boolean } {
  if (!expression.source.startsWith(NOT_AFTER_WORD)) return { re: globalExpression(expression), testBefore: false };
  let re = withoutLookbehind.get(expression);
  if (!re) {
    re = new RegExp(expression.source.slice(NOT_AFTER_WORD.length), expression.global ? expression.flags : expression.flags + 'g');
    withoutLookbehind.set(expression, re);
  }
  return { re, testBefore: true };
}

/** Whether the code point before `index` is a word character. */
function wordBefore(text: string, index: number): boolean {
  return index > 0 && WORD_CHAR_AT_END.test(text.slice(Math.max(0, index - 2), index));
}

/**
 * Calls visit(index, matched text) for each match in the text, in order,
 * until visit answers false; answers false when it was stopped. An empty
 * match moves the search on by one position.
 */
export function scanMatches(
  text: string,
  expression: RegExp,
  visit: (index: number, matched: string) => boolean,
): boolean {
  const { re, testBefore } = scanner(expression);
  re.lastIndex = 0;
  for (let m = re.exec(text); m !== null; m = re.exec(text)) {
    if (testBefore && wordBefore(text, m.index)) {
      // Not a match here; the next one may start inside this one.
      re.lastIndex = m.index + ((text.codePointAt(m.index) ?? 0) > 0xffff ? 2 : 1);
      continue;
    }
    if (!visit(m.index, m[0])) return false;
    if (m[0] === '') re.lastIndex = m.index + 1;
  }
  return true;
}

export function countMatches(text: string, expression: RegExp): number {
  let count = 0;
  scanMatches(text, expression, () => ++count < MATCH_COUNT_LIMIT);
  return count;
}

/** Visits each match of each text node with its offset in the flattened text. */
export function forEachMatch(
  flat: FlatContent,
  expression: RegExp,
  // Returning false stops the walk; visitors that never stop return nothing.
  // eslint-disable-next-line @typescript-eslint/no-invalid-void-type
  visit: (offset: number, matched: string) => boolean | void,
): void {
  for (const node of flat.nodes) {
    const going = scanMatches(node.text, expression, (index, matched) => visit(node.start + index, matched) !== false);
    if (!going) return;
  }
}

function collapseWhitespace(text: string): string {
  return text.replace(/\s+/g, ' ');
}

export function matchSnippets(
  stored: string,
  expression: RegExp,
  limit: number = SNIPPETS_PER_DOCUMENT,
): MatchSnippet[] {
  return flatSnippets(flattenContent(stored), expression, limit);
}

/** `matchSnippets` over content already flattened. */
export function flatSnippets(
  flat: FlatContent,
  expression: RegExp,
  limit: number = SNIPPETS_PER_DOCUMENT,
): MatchSnippet[] {
  const snippets: MatchSnippet[] = [];
  if (limit <= 0) return snippets;
  forEachMatch(flat, expression, (offset, matched) => {
    const end = offset + matched.length;
    snippets.push({
      before: collapseWhitespace(flat.text.slice(Math.max(0, offset - SEARCH_CONTEXT_CHARS), offset)),
      text: matched,
      after: collapseWhitespace(flat.text.slice(end, end + SEARCH_CONTEXT_CHARS)),
    });
    return snippets.length < limit;
  });
  return snippets;
}

export function countContentMatches(stored: string, expression: RegExp): number {
  return countFlatMatches(flattenContent(stored), expression);
}

/** `countContentMatches` over content already flattened. */
export function countFlatMatches(flat: FlatContent, expression: RegExp): number {
  let count = 0;
  forEachMatch(flat, expression, () => ++count < MATCH_COUNT_LIMIT);
  return count;
}
