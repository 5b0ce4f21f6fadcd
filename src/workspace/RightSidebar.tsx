import { Suspense, type ReactNode } from 'react';

import { SPRINT_BAR } from './views';

// While a panel's code loads on its first opening.
const loading = <p className="p-4 text-xs text-ink-3">Loading…</p>;

export interface RightSidebarProps {
  panel: ReactNode;
  /** The status line (desktop only), in the strip kept free under the panel. */
  status?: ReactNode;
}

/**
 * The right panel: the sprint strip on top, whichever rail is shown, then
 * the rail's own panel (the inspector, Book style or Print set-up) filling
 * the rest, and under it a strip of 2.25 rem for the status line, which so
 * never reaches past the panel. The sprint strip stays while a panel's code
 * is still loading.
 */
export function RightSidebar({ panel, status }: RightSidebarProps) {
  return (
    <div className="flex h-full flex-col">
      {SPRINT_BAR && (
        <div className="shrink-0">
          <SPRINT_BAR />
        </div>
      )}
      <div className="min-h-0 flex-1">
        <Suspense fallback={loading}>{panel}</Suspense>
      </div>
      <div className="flex h-[2.25rem] min-w-0 shrink-0 items-center justify-end px-3">{status}</div>
    </div>
  );
}
