import type { ReactNode } from 'react';

// The row of answers under a dialog's content, right-aligned.
export function DialogButtons({ children }: { children: ReactNode }) {
  return <div className="mt-4 flex flex-wrap items-center justify-end gap-2">{children}</div>;
}
