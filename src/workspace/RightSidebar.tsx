import { Suspense, type ReactNode } from 'react';

import { SPRINT_BAR } from './views';

// While a panel's code loads on its first opening.
const loading = <p className="p-4 text-xs text-ink-3">Loading…</p>;

/**
 * The right panel: the sprint strip on top, whichever rail is shown, then
 * the rail's own panel (the inspector, Book style or Print set-up) filling
 * the rest. The strip stays while a panel's code is still loading.
 */
export function RightSidebar({ panel }: { panel: ReactNode }) {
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
    </div>
  );
}
