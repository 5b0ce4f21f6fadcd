import { useEffect } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';

export const NOTICE_MS = 7000;

// Clears the notice 7 s after it was set. A new text restarts the time; the
// same text set again is the same store value, so it does not.
export function useNoticeExpiry(): void {
  const notice = useProjectStore((s) => s.notice);
  useEffect(() => {
    if (notice === undefined || notice === '') return;
    const timer = setTimeout(() => { useProjectStore.getState().setNotice(undefined); }, NOTICE_MS);
    return () => { clearTimeout(timer); };
  }, [notice]);
}
