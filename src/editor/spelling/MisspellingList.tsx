// The flagged words of a check, drawn a page at a time: a long book can flag
// thousands, and drawing them all at once holds the interface thread for a
// quarter of a second, typing included. The next page is drawn as the end of
// the list comes near the view, so scrolling never meets an end.

import { useEffect, useRef, useState, type ReactNode } from 'react';

import type { Misspelling } from './spellingRules';

export const ROWS_PER_PAGE = 100;
const NEAR = '400px 0px';

interface MisspellingListProps {
  /** The check the groups come from: a new check starts again at one page. */
  source: object;
  groups: readonly Misspelling[];
  row: (group: Misspelling) => ReactNode;
}

export function MisspellingList({ source, groups, row }: MisspellingListProps) {
  const [page, setPage] = useState({ source, rows: ROWS_PER_PAGE });
  const rows = page.source === source ? page.rows : ROWS_PER_PAGE;
  const end = useRef<HTMLLIElement>(null);
  const more = rows < groups.length;

  useEffect(() => {
    const element = end.current;
    if (!more || !element) return undefined;
    const next = () => { setPage({ source, rows: rows + ROWS_PER_PAGE }); };
    // Without an observer (tests) every page is drawn, one after another.
    if (typeof IntersectionObserver === 'undefined') {
      next();
      return undefined;
    }
    const observer = new IntersectionObserver((entries) => { if (entries.some((e) => e.isIntersecting)) next(); }, { rootMargin: NEAR });
    observer.observe(element);
    return () => { observer.disconnect(); };
  }, [more, rows, source]);

  if (groups.length === 0) return null;
  return (
    <ul className="rounded border border-line">
      {groups.slice(0, rows).map(row)}
      {more && <li ref={end} aria-hidden className="h-6" />}
    </ul>
  );
}
