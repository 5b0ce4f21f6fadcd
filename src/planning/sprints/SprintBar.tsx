import { Square } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { store } from '../storeWrite';
import { SPRINT_TICK_MS, useSprintClock } from './useSprintClock';
import { formatCountdown, sprintSummary } from './sprintProgress';
import { useSprintProgress } from './useSprintProgress';

const grouped = new Intl.NumberFormat();

/**
 * The running sprint's countdown and words at the top of the right panel, then
 * its summary. The sprint's end is not this strip's: see `useSprintEnd`.
 */
export function SprintBar() {
  const sprint = useProjectStore((s) => s.sprint);
  const running = sprint !== undefined && sprint.endedAt === undefined;
  const now = useSprintClock(running);
  const progress = useSprintProgress(sprint, now);

  if (!sprint || !progress) return null;
  if (!running) {
    return (
      <div className="flex flex-col gap-1.5 border-b border-line p-3" role="status">
        <p className="text-sm font-medium text-ink-1">{progress.goalMet ? 'Goal met' : 'Sprint over'}</p>
        <p className="text-xs text-ink-2">{sprintSummary(progress, sprint.goal)}</p>
        <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={() => { store().clearSprint(); }}>Done</button>
      </div>
    );
  }
  const slide = { transition: `width ${String(SPRINT_TICK_MS)}ms linear` };
  return (
    <div className="flex flex-col gap-1.5 border-b border-line p-3">
      <div className="flex items-center gap-3">
        <span className="font-mono text-2xl text-ink-1 tabular-nums">{formatCountdown(progress.remainingMs)}</span>
        <span className="flex-1 text-xs text-ink-2">
          {grouped.format(progress.words)}
          {sprint.goal !== undefined && ` / ${grouped.format(sprint.goal)}`} words
        </span>
        <button type="button" className="ui-icon-btn ui-icon-btn-sm" title="Stop the sprint" aria-label="Stop the sprint" onClick={() => { store().stopSprint(); }}>
          <Square size={14} strokeWidth={2} />
        </button>
      </div>
      <div className="h-1 overflow-hidden rounded-full bg-surface-2">
        <div className="h-full bg-accent" style={{ width: `${String(progress.timeFraction * 100)}%`, ...slide }} />
      </div>
      {progress.goalFraction !== null && (
        <div className="h-1 overflow-hidden rounded-full bg-surface-2">
          <div
            className={`h-full ${progress.goalMet ? 'bg-status-done' : 'bg-selected'}`}
            style={{ width: `${String(progress.goalFraction * 100)}%` }}
          />
        </div>
      )}
    </div>
  );
}
