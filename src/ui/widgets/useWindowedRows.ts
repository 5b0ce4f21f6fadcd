// Which rows of a long list to draw: those near the view, with room kept
// above and below them for the rest, so a book of fifty thousand scenes draws
// a screenful of rows rather than holding the interface thread for all of
// them. Rows are measured as they are drawn, so they may differ in height.
// A list of up to `fullRows` rows is drawn whole, as before, which keeps
// short lists (and tests without layout) exactly as they were.
//
// Built on TanStack Virtual's headless virtualiser: the list stays in the
// normal flow of its panel, between two paddings, so the rows keep their
// sections, drop zones and sorting contexts around them.

import { useVirtualizer } from '@tanstack/react-virtual';
import { useEffect, useState, type RefObject } from 'react';

export interface WindowedRowsOptions {
  count: number;
  /** A height to place a row before it is measured, in pixels. */
  estimatePx: (index: number) => number;
  rowKey: (index: number) => string;
  /** The element around the rows; its padding holds the room for the rows not drawn. */
  listRef: RefObject<HTMLElement | null>;
  /** The panel that scrolls; the list's nearest scrolling ancestor when not given. */
  scrollRef?: RefObject<HTMLElement | null>;
  /** Drawn whole up to this many rows. */
  fullRows: number;
  /** Rows drawn beyond each end of the view, so a quick scroll meets no gap. */
  overscan?: number;
}

export interface WindowedRows {
  windowed: boolean;
  /** Indexes of the rows to draw, in order. */
  drawn: number[];
  /** The list's padding above and below the rows drawn, in pixels. */
  padTopPx: number;
  padBottomPx: number;
  /** For each drawn row's element, which carries `data-index`; undefined when the list is drawn whole. */
  measure: ((element: Element | null) => void) | undefined;
  /** Brings a row into view, drawing it first when needed. */
  scrollToIndex: (index: number, align: 'auto' | 'center' | 'start') => void;
}

function scrollParent(element: Element | null): HTMLElement | null {
  for (let node = element?.parentElement ?? null; node !== null; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return null;
}

/**
 * How far below the top of the scrolling panel's content the list begins,
 * kept up to date as whatever is above it changes size.
 */
function useOffsetInScroller(listRef: RefObject<HTMLElement | null>, scroller: () => HTMLElement | null, active: boolean): number {
  const [offset, setOffset] = useState(0);
  useEffect(() => {
    const list = listRef.current;
    const panel = scroller();
    if (!active || !list || !panel || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => {
      setOffset(list.getBoundingClientRect().top - panel.getBoundingClientRect().top + panel.scrollTop);
    });
    for (let node: Element | null = list; node !== null && node !== panel; node = node.parentElement) {
      observer.observe(node);
      for (let above = node.previousElementSibling; above !== null; above = above.previousElementSibling) observer.observe(above);
    }
    return () => { observer.disconnect(); };
  }, [listRef, scroller, active]);
  return offset;
}

export function useWindowedRows(options: WindowedRowsOptions): WindowedRows {
  const { count, estimatePx, rowKey, listRef, scrollRef, fullRows, overscan = 10 } = options;
  const windowed = count > fullRows;
  const [scroller] = useState(() => () => scrollRef?.current ?? scrollParent(listRef.current));
  const scrollMargin = useOffsetInScroller(listRef, scroller, windowed);
  // No React Compiler here to skip this hook; the virtualiser is read afresh at every draw.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: scroller,
    estimateSize: estimatePx,
    getItemKey: rowKey,
    overscan,
    scrollMargin,
    enabled: windowed,
  });
  if (!windowed) {
    return {
      windowed,
      drawn: Array.from({ length: count }, (_, index) => index),
      padTopPx: 0,
      padBottomPx: 0,
      measure: undefined,
      scrollToIndex: (index, align) => {
        listRef.current?.querySelector(`[data-index="${String(index)}"]`)?.scrollIntoView({ block: align === 'auto' ? 'nearest' : align });
      },
    };
  }
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items.at(-1);
  return {
    windowed,
    drawn: items.map((item) => item.index),
    padTopPx: first ? first.start - scrollMargin : 0,
    padBottomPx: last ? virtualizer.getTotalSize() - (last.end - scrollMargin) : 0,
    measure: virtualizer.measureElement,
    scrollToIndex: (index, align) => { virtualizer.scrollToIndex(index, { align }); },
  };
}
