import { memo } from 'react';

import { sceneDragId } from '../../data/operations/drag';
import type { Scene } from '../../data/records/records';
import { SortableRow } from '../../ui/widgets';
import { StatusDot, grouped } from './StatusDot';

export interface SceneCardProps {
  scene: Scene;
  selected: boolean;
  onSelect: (id: string) => void;
}

/** One scene of the Corkboard. */
export const SceneCard = memo(function SceneCard({ scene, selected, onSelect }: SceneCardProps) {
  return (
    <SortableRow
      id={sceneDragId(scene.id)}
      className={`items-stretch rounded-lg bg-surface-2 ${selected ? 'border-2 border-ink-1' : 'border border-line'}`}
      gripClassName="mt-1.5 ml-1"
    >
      <button
        type="button"
        className="flex min-w-0 flex-1 flex-col gap-1.5 p-2 pl-1 text-left"
        onClick={() => { onSelect(scene.id); }}
      >
        <span className="flex min-w-0 items-center gap-1.5">
          <StatusDot status={scene.status} />
          <span className="truncate text-sm font-medium text-ink-1">{scene.title}</span>
        </span>
        {scene.synopsis.trim() === '' ? (
          <span className="text-xs text-ink-3 italic">Add a synopsis</span>
        ) : (
          <span className="line-clamp-4 text-xs text-ink-2">{scene.synopsis}</span>
        )}
        <span className="mt-auto flex items-center justify-between border-t border-line pt-1.5 text-xs">
          <span className="truncate text-accent">{scene.pov.trim() || '—'}</span>
          <span className="text-ink-3 tabular-nums">{grouped.format(scene.wordCount)}</span>
        </span>
      </button>
    </SortableRow>
  );
});
