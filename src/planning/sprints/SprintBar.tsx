import { Square } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { store } from '../storeWrite';
import { useSprintClock } from './useSprintClock';
import { formatCountdown, sprintSummary } from './sprintProgress';
import { useSprintProgress } from './useSprintProgress';

const grouped = new Intl.NumberFormat();

/**
 * The running strip's height, set rather than taken from its content, so
 * that it can be laid out on its own (`contain: strict`): its countdown
 * changes every second, and without that each change lays the whole page
 * out again, the editor's long text with it, and keystrokes wait behind it.
 * Padding, the countdown's line, the gaps and the bars, and the border.
 */
const RUNNING_HEIGHT = { withGoal: 'h-[calc(4.75rem+1px)]', withoutGoal: 'h-[calc(4.125rem+1px)]' };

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
  const height = progress.goalFraction === null ? RUNNING_HEIGHT.withoutGoal : RUNNING_HEIGHT.withGoal;
  return (
    <div className={`flex flex-col gap-1.5 border-b border-line p-3 contain-strict ${height}`}>
      <div className="flex items-center gap-3">
        <span className="font-mono text-2xl text-ink-1 tabular-nums">{formatCountdown(progress.remainingMs)}</span>
        <span className="min-w-0 flex-1 truncate text-xs text-ink-2">
          {grouped.format(progress.words)}
          {sprint.goal !== undefined && ` / ${grouped.format(sprint.goal)}`} words
        </span>
        <button type="button" className="ui-icon-btn ui-icon-btn-sm" title="Stop the sprint" aria-label="Stop the sprint" onClick={() => { store().stopSprint(); }}>
          <Square size={14} strokeWidth={2} />
        </button>
      </div>
      <Bar fraction={progress.timeFraction} colour="bg-accent" />
      {progress.goalFraction !== null && <Bar fraction={progress.goalFraction} colour={progress.goalMet ? 'bg-status-done' : 'bg-selected'} />}
    </div>
  );
}

/**
 * A thin bar filled to `fraction`. It steps at each tick rather than
 * sliding between them: the web view draws without compositing layers, so
 * a bar that slides all the time repaints the page in every frame, and the
 * editor's keystrokes wait behind those frames. It is scaled, not sized, so
 * a step lays nothing out again.
 */
function Bar({ fraction, colour }: { fraction: number; colour: string }) {
  return (
    <div className="h-1 overflow-hidden rounded-full bg-surface-2">
      <div className={`h-full origin-left ${colour}`} style={{ transform: `scaleX(${String(fraction)})` }} />
    </div>
  );
}
