import { SCENE_STATUSES, type SceneStatus } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';

const DOT: Record<SceneStatus, string> = { todo: 'bg-status-todo', drafting: 'bg-status-drafting', done: 'bg-status-done' };
const PRESSED: Record<SceneStatus, string> = { todo: 'bg-status-todo-bg', drafting: 'bg-status-drafting-bg', done: 'bg-status-done-bg' };
const WORD: Record<SceneStatus, string> = { todo: 'Todo', drafting: 'Drafting', done: 'Done' };

/**
 * The three statuses of a scene as one segmented control: equal parts where
 * there is room, and never narrower than a part's word, so a narrow panel
 * does not cut "Drafting" and "Done" down to the same letters.
 */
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
            className={`flex flex-1 items-center justify-center gap-0.5 whitespace-nowrap px-0.5 py-1 text-xs ${on ? `${PRESSED[option]} text-ink-1` : 'text-ink-3 hover:text-ink-2'}`}
          >
            <span className={`h-1.5 w-1.5 shrink-0 rounded-full ${DOT[option]} ${on ? '' : 'opacity-35'}`} aria-hidden />
            {WORD[option]}
          </button>
        );
      })}
    </div>
  );
}
