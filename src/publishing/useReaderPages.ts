// The reader's pages: lays the book out in the frame as a strip of page-wide
// columns, measures where each section begins, and shows one page by
// shifting the strip. It measures again only when the content, its own
// stylesheet or the fonts change, and keeps the author's place by section.

import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';

import type { BookSection } from './bookHtml';
import {
  measurePages,
  pageForSection,
  READER_PADDING_PX,
  SECTION_MARKER_ATTRIBUTE,
  sectionAtPage,
  type PageMeasure,
} from './readerLayout';

const SINGLE_PAGE: PageMeasure = { pitch: 1, count: 1, sectionPages: [] };

function measureBook(book: HTMLElement): PageMeasure {
  const style = book.ownerDocument.defaultView?.getComputedStyle(book);
  const padLeft = Number.parseFloat(style?.paddingLeft ?? '') || READER_PADDING_PX;
  const padRight = Number.parseFloat(style?.paddingRight ?? '') || READER_PADDING_PX;
  const contentLeft = book.getBoundingClientRect().left + book.clientLeft + padLeft;
  const markers = Array.from(book.querySelectorAll<HTMLElement>(`[${SECTION_MARKER_ATTRIBUTE}]`)).map((marker) => ({
    id: marker.getAttribute(SECTION_MARKER_ATTRIBUTE) ?? '',
    offset: marker.getBoundingClientRect().left - contentLeft,
  }));
  return measurePages(book.clientWidth - padLeft - padRight, book.scrollWidth - padLeft - padRight, markers);
}

export interface ReaderPages {
  page: number;
  count: number;
  currentSection: BookSection | undefined;
  sectionPages: PageMeasure['sectionPages'];
  goTo: (page: number) => void;
  step: (delta: number) => void;
}

/** `layoutKey` changes whenever anything that moves the text does. */
export function useReaderPages(doc: Document | undefined, sections: readonly BookSection[], layoutKey: string): ReaderPages {
  const [measure, setMeasure] = useState<PageMeasure>(SINGLE_PAGE);
  const [page, setPage] = useState(0);
  const placeRef = useRef<string | undefined>(undefined);

  const remeasure = useCallback(() => {
    const book = doc?.getElementById('book');
    if (!book) return;
    // Measured from the first page, so the strip's shift does not matter.
    const next = measureBook(book);
    setMeasure(next);
    setPage(pageForSection(next, placeRef.current));
  }, [doc]);

  useLayoutEffect(() => {
    let live = true;
    // A microtask still runs before the next paint, after the frame's
    // content and stylesheet were written by the effects before this one.
    queueMicrotask(() => { if (live) remeasure(); });
    void doc?.fonts.ready.then(() => { if (live) remeasure(); });
    return () => { live = false; };
  }, [doc, layoutKey, remeasure]);

  useLayoutEffect(() => {
    const book = doc?.getElementById('book');
    if (book) book.style.transform = `translateX(${String(-page * measure.pitch)}px)`;
  }, [doc, page, measure]);

  const currentId = sectionAtPage(measure.sectionPages, page);
  useEffect(() => {
    placeRef.current = currentId;
  }, [currentId]);

  const last = measure.count - 1;
  const goTo = useCallback((target: number) => { setPage(Math.min(Math.max(0, target), last)); }, [last]);
  const step = useCallback((delta: number) => { setPage((current) => Math.min(Math.max(0, current + delta), last)); }, [last]);
  return {
    page,
    count: measure.count,
    currentSection: sections.find((section) => section.id === currentId),
    sectionPages: measure.sectionPages,
    goTo,
    step,
  };
}
