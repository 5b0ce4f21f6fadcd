import { useProjectStore } from '../../data/store/useProjectStore';
import { DialogButtons, Modal } from '../../ui/widgets';
import { store } from '../storeWrite';
import { sprintSummary } from './sprintProgress';
import { useSprintEnd } from './useSprintEnd';
import { useSprintProgress } from './useSprintProgress';

const grouped = new Intl.NumberFormat();

/** Ends a sprint on time, then pops up with its result, "Again" and "Done". */
export function SprintFinishedDialog() {
  useSprintEnd();
  const sprint = useProjectStore((s) => s.sprint);
  const progress = useSprintProgress(sprint, sprint?.endedAt ?? 0);
  if (sprint?.endedAt === undefined || !progress) return null;

  const goal = sprint.goal;
  const short = goal !== undefined && goal > 0 && !progress.goalMet ? ` · ${grouped.format(goal - progress.words)} short` : '';
  const done = () => { store().clearSprint(); };
  return (
    <Modal title={progress.goalMet ? 'Goal met' : 'Sprint finished'} onClose={done}>
      <p className="text-2xl font-medium text-ink-1 tabular-nums">
        {grouped.format(progress.words)}
        {goal !== undefined && ` of ${grouped.format(goal)}`} words
      </p>
      <p className="mt-1 text-xs text-ink-2">
        {sprintSummary(progress, goal)}
        {short}
      </p>
      <DialogButtons>
        <button type="button" className="ui-btn ui-btn-outline" onClick={() => { store().startSprint(sprint.minutes, sprint.goal); }}>Again</button>
        <button type="button" className="ui-btn ui-btn-solid" autoFocus onClick={done}>Done</button>
      </DialogButtons>
    </Modal>
  );
}
