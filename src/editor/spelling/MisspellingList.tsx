// The flagged words of a check, drawn a page at a time: a long book can flag
// thousands, and drawing them all when a check ends held the interface
// thread for a quarter of a second.

import type { ReactNode } from 'react';

import { usePagedRows } from '../../ui/widgets';
import type { Misspelling } from './spellingRules';

export const ROWS_PER_PAGE = 100;

interface MisspellingListProps {
  /** The check the groups come from: a new check starts again at one page. */
  source: object;
  groups: readonly Misspelling[];
  row: (group: Misspelling) => ReactNode;
}

export function MisspellingList({ source, groups, row }: MisspellingListProps) {
  const { rows, more, end } = usePagedRows<HTMLLIElement>(source, groups.length, ROWS_PER_PAGE);
  if (groups.length === 0) return null;
  return (
    <ul className="rounded border border-line">
      {groups.slice(0, rows).map(row)}
      {more && <li ref={end} aria-hidden className="h-6" />}
    </ul>
  );
}
