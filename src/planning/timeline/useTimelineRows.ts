import { useMemo } from 'react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { scenePlacements, timelineRows, type TimelineRow } from './timelineRows';

/** Every event's row, flagged over all events, recomputed as the project changes. */
export function useTimelineRows(): TimelineRow[] {
  const manuscript = useProjectStore((s) => s.manuscript);
  const events = useProjectStore((s) => s.events);
  const entities = useProjectStore((s) => s.entities);
  const places = useMemo(() => scenePlacements(manuscript), [manuscript]);
  return useMemo(() => timelineRows(events, places, entities), [events, places, entities]);
}
