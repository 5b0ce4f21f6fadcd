// Inline Markdown: strike, bold and italic, over text that is escaped first so
// that whatever the author typed between angle brackets stays words. The text
// may be a whole paragraph: a mark may span its line breaks.
//
// As in any CommonMark reader, a backslash before an ASCII punctuation
// character stands for that character, and a character reference (&amp;,
// &#32;, &#x2014; …) for the character it names; both are plain text, never
// the start of a mark. A backslash before anything else stays.

import { decodeHTMLStrict } from 'entities/decode';

import { decodeEntities, escapeHtml } from './htmlText';

const RULES: [RegExp, string][] = [
  [/~~([\s\S]+?)~~/g, '<del>$1</del>'],
  [/\*\*([\s\S]+?)\*\*/g, '<strong>$1</strong>'],
  [/(^|[^*])\*(?!\s)([^*]+?)\*/g, '$1<em>$2</em>'],
  [/(^|[^\w\\])_(?!\s)([^_]+?)_/g, '$1<em>$2</em>'],
];

// Literal text is set aside as a numbered stand-in between two private-use
// characters and put back last, so no rule above sees it. Those two
// characters, when the author typed them, are set aside as well.
const OPEN = '\uE000';
const CLOSE = '\uE001';
const STAND_IN = /\uE000(\d+)\uE001/g;
const LITERAL = /\\([!-/:-@[-`{-~])|&(?:#x[0-9a-f]{1,6}|#[0-9]{1,7}|[a-z][a-z0-9]{1,31});|[\uE000\uE001]/gi;

function setAside(line: string, literals: string[]): string {
  return line.replace(LITERAL, (match, escaped?: string) => {
    // A reference that names no character stays as written.
    literals.push(escaped ?? (match.startsWith('&') ? decodeHTMLStrict(match) : match));
    return `${OPEN}${String(literals.length - 1)}${CLOSE}`;
  });
}

function putBack(text: string, literals: readonly string[], write: (literal: string) => string): string {
  return text.replace(STAND_IN, (_m, index: string) => write(literals[Number(index)] ?? ''));
}

export function markdownInline(line: string): { html: string; text: string } {
  const literals: string[] = [];
  let html = escapeHtml(setAside(line, literals));
  for (const [pattern, replacement] of RULES) html = html.replace(pattern, replacement);
  return {
    html: putBack(html, literals, escapeHtml),
    text: putBack(decodeEntities(html.replace(/<[^>]*>/g, '')), literals, (literal) => literal),
  };
}
