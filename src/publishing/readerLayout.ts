// How the reader preview cuts the book into pages. The book is laid out as
// one strip of columns, each exactly a page wide; a page turn shifts the
// strip, so turning never lays the book out again.

import type { BookSection } from './bookHtml';
import { escapeHtml } from './bookHtml';

export const READER_PADDING_PX = 28;
export const READER_COLUMN_GAP_PX = 48;
export const SECTION_MARKER_ATTRIBUTE = 'data-section';

/**
 * The distance between neighbouring pages. `guess` is the column width plus
 * the gap; the offsets at which the browser actually put the section markers
 * correct it, since rounding makes the real pitch drift from the guess.
 */
export function measurePagePitch(offsets: readonly number[], guess: number): number {
  if (guess <= 0) return 1;
  const sorted = [...offsets].sort((a, b) => a - b);
  let sum = 0;
  let count = 0;
  for (let i = 1; i < sorted.length; i++) {
    const d = (sorted[i] ?? 0) - (sorted[i - 1] ?? 0);
    const k = Math.round(d / guess);
    if (k >= 1) {
      sum += d;
      count += k;
    }
  }
  return count === 0 ? guess : sum / count;
}

/** The page height for a frame of that inner height: whole lines of text plus the padding. */
export function readerPageHeight(frameHeight: number, textPx: number, lineHeight: number): number {
  const padding = 2 * READER_PADDING_PX;
  const available = frameHeight - padding;
  const line = textPx * lineHeight;
  if (!(line > 0) || !Number.isFinite(line)) return Math.max(0, available) + padding;
  const lines = Math.floor(available / line);
  return (lines >= 1 ? lines * line : line) + padding;
}

export function readerColumnWidth(screenPx: number): number {
  return screenPx - 2 * READER_PADDING_PX;
}

/** The sections one after another, each behind an empty marker that starts a new page. */
export function readerBookHtml(sections: readonly BookSection[]): string {
  return sections
    .map((section, index) => {
      const className = index === 0 ? 'rp-anchor rp-first' : 'rp-anchor';
      return `<div class="${className}" ${SECTION_MARKER_ATTRIBUTE}="${escapeHtml(section.id)}"></div>${section.html}`;
    })
    .join('\n');
}

/** Written after the book's own sheet, so the reader's size replaces the look's multiple. */
export function readerStylesheet(textPx: number, pageHeight: number, columnWidth: number): string {
  const h = `${String(pageHeight)}px`;
  return [
    'html, body { background: #fff; color: #111; }',
    `body { margin: 0; font-size: ${String(textPx)}px; }`,
    `#page { height: ${h}; overflow: hidden; }`,
    `#book { height: ${h}; box-sizing: border-box; padding: ${String(READER_PADDING_PX)}px; column-width: ${String(columnWidth)}px; column-gap: ${String(READER_COLUMN_GAP_PX)}px; column-fill: auto; will-change: transform; }`,
    '.rp-anchor { break-before: column; height: 0; margin: 0; }',
    '.rp-first { break-before: auto; }',
  ].join('\n');
}

export interface PageMeasure {
  pitch: number;
  count: number;
  /** Each marker's section id with its first page, in the order of the book. */
  sectionPages: { id: string; page: number }[];
}

export function measurePages(contentWidth: number, scrollWidth: number, markers: readonly { id: string; offset: number }[]): PageMeasure {
  const width = Math.max(1, contentWidth);
  const pitch = measurePagePitch(markers.map((m) => m.offset), width + READER_COLUMN_GAP_PX);
  const count = scrollWidth > 0 && pitch > 0 ? Math.max(1, Math.round((scrollWidth + READER_COLUMN_GAP_PX) / pitch)) : 1;
  const sectionPages = markers.map((m) => ({ id: m.id, page: Math.max(0, Math.round(m.offset / pitch)) }));
  return { pitch, count, sectionPages };
}

/** The section the page belongs to: the last one starting on or before it. */
export function sectionAtPage(sectionPages: readonly { id: string; page: number }[], page: number): string | undefined {
  return sectionPages.findLast((entry) => entry.page <= page)?.id;
}

/** The page to show after measuring again: the first page of the section shown before. */
export function pageForSection(measure: PageMeasure, sectionId: string | undefined): number {
  const page = measure.sectionPages.find((entry) => entry.id === sectionId)?.page ?? 0;
  return Math.min(Math.max(0, page), measure.count - 1);
}
