// Taking the converter's HTML apart into paragraph blocks. Only string work:
// the HTML is never given to the browser's parser.

import { MARKER } from './docxScan';

const NOTES_LIST = /<ol><li id="(?:footnote|endnote)-[\s\S]*$/;
const NOTE_ITEM = /<li id="(?:footnote|endnote)-[^"]*">([\s\S]*?)<\/li>/g;
const NOTE_BACK_LINK = /\s*<a href="#(?:footnote|endnote)-ref-[^"]*">[^<]*<\/a>/g;
const NOTE_REFERENCE = /<sup><a href="#(?:footnote|endnote)-[^"]*" id="(?:footnote|endnote)-ref-[^"]*">[^<]*<\/a><\/sup>/g;
const PICTURE = /<img\b[^>]*>/g;
// Global: the pairs of an item and the list nested in it never overlap, so
// one pass lifts them all, where one pass per list made deep lists quadratic.
const NESTED_LIST = /(<li(?:\s[^>]*)?>)((?:(?!<\/?li[\s>])[\s\S])*?)(<(?:ul|ol)>)/g;
const BLOCK = /<(h[1-6]|p|li)(\s[^>]*)?>([\s\S]*?)<\/\1>/g;

export interface HtmlBlock {
  tag: string;
  /** For a heading its content, for other blocks the whole element. */
  html: string;
  /** The paragraph number the block carried, or -1 without one. */
  mark: number;
}

/** Nested items follow their parent item at one level. */
export function flattenNestedLists(html: string): string {
  let current = html;
  for (;;) {
    const next = current.replace(NESTED_LIST, '$1$2</li>$3');
    if (next === current) break;
    current = next;
  }
  return current.replace(/(<\/(?:ul|ol)>)\s*<\/li>/g, '$1');
}

/** Each numbered list loses its tags, and its items say they are numbered. */
function markNumberedItems(html: string): string {
  return html.replace(/<ol>([\s\S]*?)<\/ol>/g, (_m, items: string) => items.replace(/<li(?=[\s>])/g, '<li data-ordered="1"'));
}

/**
 * Splits off the footnotes and endnotes the converter puts at the end, and
 * takes their reference marks out of the text, since the notes move to a
 * page of their own.
 */
export function takeNotes(html: string): { body: string; notes: string[] } {
  const list = NOTES_LIST.exec(html)?.[0] ?? '';
  const notes = [...list.matchAll(NOTE_ITEM)].flatMap((m, i) => {
    const body = (m[1] ?? '').replace(NOTE_BACK_LINK, '').replace(/^<p>/, `<p>${String(i + 1)}. `);
    return body.match(/<p>[\s\S]*?<\/p>/g) ?? [];
  });
  return { body: html.slice(0, html.length - list.length).replace(NOTE_REFERENCE, ''), notes };
}

export function htmlBlocks(html: string): HtmlBlock[] {
  const prepared = markNumberedItems(flattenNestedLists(html.replace(PICTURE, '')));
  return [...prepared.matchAll(BLOCK)].map((m) => {
    const whole = m[0];
    const tag = m[1] ?? 'p';
    const marks = [...whole.matchAll(MARKER)];
    const clean = (text: string) => text.replace(MARKER, '');
    return {
      tag,
      html: clean(tag.startsWith('h') ? (m[3] ?? '') : whole),
      mark: marks[0] ? Number(marks[0][1]) : -1,
    };
  });
}
