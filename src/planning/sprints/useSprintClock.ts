import { useEffect, useState } from 'react';

export const SPRINT_TICK_MS = 1000;

/** Now, refreshed every second while `running`; the timer stops when it is not. */
export function useSprintClock(running: boolean): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (!running) return undefined;
    const timer = setInterval(() => { setNow(Date.now()); }, SPRINT_TICK_MS);
    return () => { clearInterval(timer); };
  }, [running]);
  return now;
}
