import { SCENE_STATUSES, type SceneStatus } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';

const DOT: Record<SceneStatus, string> = { todo: 'bg-status-todo', drafting: 'bg-status-drafting', done: 'bg-status-done' };
const PRESSED: Record<SceneStatus, string> = { todo: 'bg-status-todo-bg', drafting: 'bg-status-drafting-bg', done: 'bg-status-done-bg' };
const WORD: Record<SceneStatus, string> = { todo: 'Todo', drafting: 'Drafting', done: 'Done' };

/** The three statuses of a scene as one segmented control. */
export function SceneStatusControl({ sceneId, status }: { sceneId: string; status: SceneStatus }) {
  return (
    <div role="group" aria-label="Status" className="flex overflow-hidden rounded border border-line">
      {SCENE_STATUSES.map((option) => {
        const on = option === status;
        return (
          <button
            key={option}
            type="button"
            aria-pressed={on}
            onClick={() => void useProjectStore.getState().setStatus(sceneId, option)}
            className={`flex min-w-0 flex-1 items-center justify-center gap-1 px-1 py-1 text-xs ${on ? `${PRESSED[option]} text-ink-1` : 'text-ink-3 hover:text-ink-2'}`}
          >
            <span className={`h-2 w-2 shrink-0 rounded-full ${DOT[option]} ${on ? '' : 'opacity-35'}`} aria-hidden />
            <span className="truncate">{WORD[option]}</span>
          </button>
        );
      })}
    </div>
  );
}
