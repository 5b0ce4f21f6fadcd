import { useEffect } from 'react';

import type { Sprint } from '../../data/store/storeTypes';
import { useProjectStore } from '../../data/store/useProjectStore';
import { computeSprintProgress } from './sprintProgress';
import { useSprintClock } from './useSprintClock';

/** Running, with its time up (the words play no part in that). */
function timeIsUp(sprint: Sprint | undefined, now: number): boolean {
  return sprint !== undefined && sprint.endedAt === undefined && computeSprintProgress(sprint, now, sprint.startWords).finished;
}

/**
 * Ends the running sprint once its time is up, whichever panels are shown:
 * mounted once, with the end dialog that the workspace always holds, not
 * with the strip, which the right panel may not be showing. The end is
 * stamped at the planned time, however late the tick that noticed it.
 */
export function useSprintEnd(): void {
  const sprint = useProjectStore((s) => s.sprint);
  const now = useSprintClock(sprint !== undefined && sprint.endedAt === undefined);
  const up = timeIsUp(sprint, now);
  useEffect(() => {
    if (up) useProjectStore.getState().finishSprint();
  }, [up]);
}
