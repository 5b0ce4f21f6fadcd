// What the Word reader learns from the document part's XML text before the
// converter runs: refusals, warnings, and which paragraphs start a new page.
//
// Every paragraph gets a number, carried through the conversion as a marker
// run at its end (see `markParagraphs`), so facts found here and facts the
// converter reports meet by that number. Matching them by order alone goes
// wrong as soon as one side skips a paragraph the other counts: an empty
// paragraph, a picture, or a text box the XML holds twice (once for new
// readers, once as a fallback).

import { TOO_LARGE_INFLATED } from './docxArchive';

// Element names are tested whole: `<w:ins` must not match `<w:instrText`.
export const TRACKED_CHANGES_TAG = /<w:(?:ins|del)(?=[\s>/])/;
export const COMMENT_REFERENCE_TAG = /<w:commentReference(?=[\s>/])/;
export const TABLE_TAG = /<w:tbl(?=[\s>/])/;
export const NESTED_LIST_LEVEL_TAG = /<w:ilvl w:val="[1-9]/;

// A tag's text stops at the next "<" (XML allows none inside a tag), so a
// tag that never closes is not scanned to the end of the part from each of
// its kind: every pattern here stays linear in the part's length.
const PARAGRAPH_TAG = /<w:p(?=[\s>/])[^<>]*>|<\/w:p>/g;
const TEXT_TAG = /<w:t(?=[\s>])/;
// Switched off only by an explicit false value.
const PAGE_BREAK_BEFORE = /<w:pageBreakBefore(?:\s+w:val="(?:1|true|on)")?\s*\/>/;
const PAGE_BREAK = /<w:br(?=[\s/])[^<>]*\bw:type="page"/;

/** Private-use characters around a paragraph's number: they occur in no manuscript. */
export const MARK_OPEN = '\ue000';
export const MARK_CLOSE = '\ue001';
export const MARKER = /\ue000(\d+)\ue001/g;

function markerRun(n: number): string {
  return `<w:r><w:t>${MARK_OPEN}${String(n)}${MARK_CLOSE}</w:t></w:r>`;
}

/** A marker run's size in UTF-8: its two private-use characters take three bytes each. */
function markerBytes(run: string): number {
  return run.length + 4;
}

/**
 * The XML with a marker run closing every paragraph, numbered in the order
 * the paragraphs open (a text box's paragraphs inside their anchor's
 * paragraph get their own numbers). Self-closing paragraphs are empty and stay
 * as they are, and so does a closing tag that closes no paragraph.
 *
 * The markers may add at most `roomBytes` to the part: a part of nothing but
 * empty paragraphs would otherwise grow to several times its size after its
 * size was checked. Past that, the part counts as too large to import.
 */
export function markParagraphs(xml: string, roomBytes: number): string {
  let n = 0;
  let added = 0;
  const open: number[] = [];
  return xml.replace(PARAGRAPH_TAG, (tag) => {
    if (tag === '</w:p>') {
      const number = open.pop();
      if (number === undefined) return tag;
      const run = markerRun(number);
      added += markerBytes(run);
      if (added > roomBytes) throw new Error(TOO_LARGE_INFLATED);
      return `${run}</w:p>`;
    }
    if (tag.endsWith('/>')) { n += 1; return tag; }
    open.push(n);
    n += 1;
    return tag;
  });
}

/**
 * The numbers (as `markParagraphs` gives them) of the paragraphs with text
 * that start a new page. A page break before a paragraph's first text
 * starts that paragraph's page, as Word and LibreOffice lay it out (this is
 * how a chapter heading carries its own break). A break in a paragraph
 * without text, or a page break after a paragraph's text, carries over to
 * the next paragraph that has text. `w:lastRenderedPageBreak` is where Word
 * last happened to wrap a page, no break at all, and a whole-name test
 * leaves it out.
 */
export function scanDocumentXml(xml: string): { breaks: Set<number> } {
  const breaks = new Set<number>();
  const starts = [...xml.matchAll(/<w:p(?=[\s>/])/g)].map((m) => m.index);
  let pending = false;
  starts.forEach((start, n) => {
    const piece = xml.slice(start, starts[n + 1] ?? xml.length);
    const before = PAGE_BREAK_BEFORE.test(piece);
    const text = TEXT_TAG.exec(piece);
    if (!text) {
      if (before || PAGE_BREAK.test(piece)) pending = true;
      return;
    }
    const opening = PAGE_BREAK.test(piece.slice(0, text.index));
    if (pending || before || opening) breaks.add(n);
    pending = PAGE_BREAK.test(piece.slice(text.index));
  });
  return { breaks };
}
