// How much of a long list to draw: a page at first, the next as the list's
// end comes near the view. Drawing thousands of rows at once holds the
// interface thread, typing included; drawn a page at a time, scrolling never
// meets an end.

import { useEffect, useRef, useState } from 'react';

const NEAR = '400px 0px';

/**
 * `rows` to draw of `total`; while `more`, put `end` on an element after the
 * last drawn row. A new `source` (a new check, another query) starts again
 * at one page.
 */
export function usePagedRows<E extends Element>(source: unknown, total: number, pageSize: number) {
  const [page, setPage] = useState({ source, rows: pageSize });
  const rows = page.source === source ? page.rows : pageSize;
  const end = useRef<E>(null);
  const more = rows < total;

  useEffect(() => {
    const element = end.current;
    if (!more || !element) return undefined;
    const next = () => { setPage({ source, rows: rows + pageSize }); };
    // Without an observer (tests) every page is drawn, one after another.
    if (typeof IntersectionObserver === 'undefined') {
      next();
      return undefined;
    }
    const observer = new IntersectionObserver((entries) => { if (entries.some((e) => e.isIntersecting)) next(); }, { rootMargin: NEAR });
    observer.observe(element);
    return () => { observer.disconnect(); };
  }, [more, rows, source, pageSize]);

  return { rows: Math.min(rows, total), more, end };
}
