// Inline Markdown: strike, bold and italic, over text that is escaped first so
// that whatever the author typed between angle brackets stays words.

import { decodeEntities, escapeHtml } from './htmlText';

// Escaped marks are set aside as private-use characters and put back last,
// so no rule below sees them.
const ESCAPABLE = '*_`~';
const SET_ASIDE_BASE = 0xe100;

const RULES: [RegExp, string][] = [
  [/~~(.+?)~~/g, '<del>$1</del>'],
  [/\*\*(.+?)\*\*/g, '<strong>$1</strong>'],
  [/(^|[^*])\*(?!\s)([^*]+?)\*/g, '$1<em>$2</em>'],
  [/(^|[^\w\\])_(?!\s)([^_]+?)_/g, '$1<em>$2</em>'],
];

function setAside(line: string): string {
  return line.replace(/\\([*_`~])/g, (_m, ch: string) => String.fromCharCode(SET_ASIDE_BASE + ESCAPABLE.indexOf(ch)));
}

function putBack(text: string): string {
  return text.replace(/[\ue100-\ue103]/g, (ch) => ESCAPABLE.charAt(ch.charCodeAt(0) - SET_ASIDE_BASE));
}

export function markdownInline(line: string): { html: string; text: string } {
  let html = escapeHtml(setAside(line));
  for (const [pattern, replacement] of RULES) html = html.replace(pattern, replacement);
  return { html: putBack(html), text: putBack(decodeEntities(html.replace(/<[^>]*>/g, ''))) };
}
