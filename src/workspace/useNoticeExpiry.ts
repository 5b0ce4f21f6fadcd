import { useEffect } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';

export const NOTICE_MS = 7000;

// Clears the notice 7 s after it was set. A new text restarts the time; the
// same text set again is the same store value, so it does not. It follows
// the store without drawing anything, so a notice never redraws the window.
export function useNoticeExpiry(): void {
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const expire = (notice: string | undefined) => {
      clearTimeout(timer);
      timer = notice === undefined || notice === '' ? undefined : setTimeout(() => { useProjectStore.getState().setNotice(undefined); }, NOTICE_MS);
    };
    expire(useProjectStore.getState().notice);
    const unsubscribe = useProjectStore.subscribe((state, previous) => {
      if (state.notice !== previous.notice) expire(state.notice);
    });
    return () => {
      unsubscribe();
      clearTimeout(timer);
    };
  }, []);
}
