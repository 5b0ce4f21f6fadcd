// The parts, chapters and scenes of the tree, with scenes dragged between
// chapters. A drag starts only after the pointer has moved 4 px, so a click
// on a row's grip is never a drag.

import {
  DndContext,
  DragOverlay,
  MeasuringStrategy,
  PointerSensor,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
} from '@dnd-kit/core';
import { Plus } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';

import { dragOverlayLabel, sceneMoveFromDrag } from '../../data/operations/drag';
import { filterOutline, hasRealParts } from '../../data/operations/outline';
import { outlineCollision } from '../../data/operations/outlineCollision';
import type { Manuscript, Scene } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { DragChip, useConfirmDialog } from '../../ui/widgets';
import { ChapterBlock } from './ChapterBlock';
import { SidebarSectionHeader } from './SidebarSectionHeader';
import { deleteSceneBody, partHeader } from './treeTexts';

export interface SceneTreeProps {
  manuscript: Manuscript;
  filter: string;
}

const store = () => useProjectStore.getState();
const collision = outlineCollision as unknown as CollisionDetection;
// Measured while a drag runs, as rows shift under it, and not otherwise.
const MEASURING = { droppable: { strategy: MeasuringStrategy.WhileDragging } };
// One object for good: new options make new sensors, and with them a new
// drag context that draws every row of the tree again at each reload.
const POINTER = { activationConstraint: { distance: 4 } };

export function SceneTree({ manuscript, filter }: SceneTreeProps) {
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const collapsed = useProjectStore((s) => s.collapsedChapters);
  const [draggedId, setDraggedId] = useState<string | undefined>();
  const confirm = useConfirmDialog();
  const sensors = useSensors(useSensor(PointerSensor, POINTER));
  const filtering = filter.trim() !== '';
  const parts = useMemo(() => filterOutline(manuscript, filter), [manuscript, filter]);
  const realParts = hasRealParts(manuscript.parts);

  const ask = confirm.ask;
  // Stable, so the memoised rows are not drawn again at every reload.
  const onDeleteScene = useCallback(
    (scene: Scene) =>
      void ask('Delete this scene?', deleteSceneBody(scene.title)).then((yes) => {
        if (yes) void store().removeScene(scene.id);
      }),
    [ask],
  );

  const onDragEnd = (event: DragEndEvent) => {
    setDraggedId(undefined);
    const move = sceneMoveFromDrag(manuscript, { activeId: String(event.active.id), overId: event.over ? String(event.over.id) : undefined });
    if (move) void store().moveScene(move.sceneId, move.toChapterId, move.toIndex);
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={collision}
      measuring={MEASURING}
      onDragStart={(event) => { setDraggedId(String(event.active.id)); }}
      onDragCancel={() => { setDraggedId(undefined); }}
      onDragEnd={onDragEnd}
    >
      {filtering && parts.length === 0 && <p className="px-2 py-2 text-xs italic text-ink-3">Nothing by that name.</p>}
      {parts.map(({ part, chapters }) => {
        const header = partHeader(part.title, realParts);
        return (
          <section key={part.id} data-jump-row={`part-row-${part.id}`}>
            {!filtering && (
              <SidebarSectionHeader label={header.label} addLabel={header.addLabel} onAdd={() => void store().addChapter(part.id)} />
            )}
            {filtering && realParts && part.title !== '' && (
              <p className="mt-2 truncate px-2 text-[0.65rem] uppercase tracking-widest text-ink-3">{part.title}</p>
            )}
            {chapters.map(({ chapter, scenes }) => (
              <ChapterBlock
                key={chapter.id}
                chapter={chapter}
                scenes={scenes}
                collapsed={collapsed.has(chapter.id)}
                filtering={filtering}
                selectedSceneId={selectedSceneId}
                onDeleteScene={onDeleteScene}
              />
            ))}
          </section>
        );
      })}
      {!filtering && (
        <button
          type="button"
          onClick={() => void store().addPart('New part')}
          className="ui-btn ui-btn-outline ui-btn-block mt-3 flex items-center justify-center gap-1.5 py-1 text-xs"
        >
          <Plus size={14} aria-hidden />
          New part
        </button>
      )}
      <DragOverlay dropAnimation={null}>
        {draggedId !== undefined && <DragChip label={dragOverlayLabel(manuscript, draggedId) ?? ''} />}
      </DragOverlay>
      {confirm.dialog}
    </DndContext>
  );
}
