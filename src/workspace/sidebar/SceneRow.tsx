// One scene of the tree: its status, its title to rename in place, and delete.

import { Trash } from 'lucide-react';
import { memo } from 'react';

import { sceneDragId } from '../../data/operations/drag';
import type { Scene } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { CommitInput, SortableRow, blurOnEnterOrEscape } from '../../ui/widgets';
import { sameSceneRow } from './rowEquality';
import { SIDEBAR_STATUS_DOT_CLASSES } from './treeTexts';

export interface SceneRowProps {
  scene: Scene;
  selected: boolean;
  onDelete: (scene: Scene) => void;
}

const store = () => useProjectStore.getState();

export const SceneRow = memo(function SceneRow({ scene, selected, onDelete }: SceneRowProps) {
  return (
    <SortableRow id={sceneDragId(scene.id)} className={`rounded pr-1 ${selected ? 'bg-surface-2' : 'hover:bg-surface-2/50'}`}>
      <div data-row={scene.id} className="flex min-w-0 flex-1 items-center gap-2 py-0.5" onClick={() => { store().selectScene(scene.id); }}>
        <span className={`h-2 w-2 shrink-0 rounded-full ${SIDEBAR_STATUS_DOT_CLASSES[scene.status]}`} aria-hidden />
        <CommitInput
          value={scene.title}
          aria-label="Scene title"
          title={scene.title}
          onKeyDown={blurOnEnterOrEscape}
          onFocus={() => { store().selectScene(scene.id); }}
          onCommit={(title) => void store().renameScene(scene.id, title)}
          className={`min-w-0 flex-1 truncate bg-transparent text-sm outline-none ${selected ? 'text-ink-1' : 'text-ink-2'}`}
        />
      </div>
      <button
        type="button"
        title="Delete scene"
        aria-label="Delete scene"
        onClick={(event) => {
          event.stopPropagation();
          onDelete(scene);
        }}
        className="ui-icon-btn ui-icon-btn-sm text-ink-3 opacity-0 hover:text-danger focus-visible:opacity-100 group-hover:opacity-100"
      >
        <Trash size={16} aria-hidden />
      </button>
    </SortableRow>
  );
}, (a, b) => a.selected === b.selected && a.onDelete === b.onDelete && sameSceneRow(a.scene, b.scene));
