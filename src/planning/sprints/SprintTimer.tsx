import { Timer } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { formatCountdown } from './sprintProgress';
import { useSprintClock } from './useSprintClock';

/** The small countdown shown in focus mode while a sprint exists. */
export function SprintTimer() {
  const sprint = useProjectStore((s) => s.sprint);
  const now = useSprintClock(sprint !== undefined && sprint.endedAt === undefined);
  if (!sprint) return null;
  const remaining = Math.max(0, sprint.minutes * 60_000 - Math.max(0, now - sprint.startedAt));
  const over = remaining === 0 || sprint.endedAt !== undefined;
  return (
    <div className="flex items-center gap-1.5 rounded-full border border-line bg-raised px-3 py-1 text-xs text-ink-2 shadow" role="timer">
      <Timer size={13} strokeWidth={2} />
      {over ? <span className="text-accent">Time</span> : <span className="font-mono tabular-nums">{formatCountdown(remaining)}</span>}
    </div>
  );
}
