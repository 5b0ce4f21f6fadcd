// The current time for a view that shows relative times, refreshed on an
// interval (every 30 s unless asked otherwise).

import { useEffect, useState } from 'react';

export const NOW_REFRESH_MS = 30_000;

export function useNow(intervalMs: number = NOW_REFRESH_MS): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => { setNow(Date.now()); }, intervalMs);
    return () => { clearInterval(timer); };
  }, [intervalMs]);
  return now;
}
