import { useMemo } from 'react';

import { totalWords } from '../../data/operations/selectors';
import type { Sprint } from '../../data/store/storeTypes';
import { useProjectStore } from '../../data/store/useProjectStore';
import { computeSprintProgress, type SprintProgress } from './sprintProgress';

/** The sprint's progress at `now` with the manuscript's current total. */
export function useSprintProgress(sprint: Sprint | undefined, now: number): SprintProgress | undefined {
  const manuscript = useProjectStore((s) => s.manuscript);
  const words = useMemo(() => totalWords(manuscript), [manuscript]);
  return sprint && computeSprintProgress(sprint, now, words);
}
