import { memo } from 'react';

import type { Scene, SceneFieldDef } from '../../data/records/records';
import { isPovField, sceneFieldDisplay } from '../../data/operations/sceneFields';
import { FIELD_CELL, POV_CELL, WORDS_CELL } from './OutlineHeaderRow';
import { StatusDot, grouped } from './StatusDot';

export interface OutlineSceneRowProps {
  scene: Scene;
  /** The columns, the point of view among them. */
  fields: readonly SceneFieldDef[];
  /** Shown after the title in the book-wide list. */
  chapter?: string | undefined;
  selected: boolean;
  onSelect: (id: string) => void;
}

export const OutlineSceneRow = memo(function OutlineSceneRow({ scene, fields, chapter, selected, onSelect }: OutlineSceneRowProps) {
  return (
    <button
      type="button"
      aria-current={selected ? 'true' : undefined}
      className={`flex min-w-0 flex-1 items-start gap-2 rounded-md py-1.5 pr-2 pl-1 text-left text-xs ${selected ? 'bg-surface-2' : 'hover:bg-surface-2/60'}`}
      onClick={() => { onSelect(scene.id); }}
    >
      <span className="flex min-w-0 flex-1 flex-col gap-0.5">
        <span className="flex min-w-0 items-center gap-1.5">
          <StatusDot status={scene.status} />
          <span className="truncate text-sm text-ink-1">{scene.title}</span>
          {chapter !== undefined && <span className="truncate text-ink-3">· {chapter}</span>}
        </span>
        {scene.synopsis.trim() === '' ? (
          <span className="text-ink-3 italic">Add a synopsis</span>
        ) : (
          <span className="line-clamp-2 text-ink-2">{scene.synopsis}</span>
        )}
      </span>
      {fields.filter((f) => !isPovField(f)).map((field) => (
        <span key={field.id} className={`${FIELD_CELL} truncate text-ink-2`}>{sceneFieldDisplay(scene, field)}</span>
      ))}
      <span className={`${POV_CELL} truncate text-accent`}>{scene.pov.trim() || '—'}</span>
      <span className={`${WORDS_CELL} text-ink-3`}>{grouped.format(scene.wordCount)}</span>
    </button>
  );
});
