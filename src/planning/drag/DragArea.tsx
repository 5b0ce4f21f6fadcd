import {
  DndContext,
  DragOverlay,
  KeyboardSensor,
  MeasuringStrategy,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragStartEvent,
} from '@dnd-kit/core';
import { sortableKeyboardCoordinates } from '@dnd-kit/sortable';
import { useState, type ReactNode } from 'react';

import { DragChip } from '../../workspace/widgets';
import { snapshotCollision } from './snapshotCollision';

export interface DragAreaProps {
  /** A finished drag: the dragged id and the target's id, if any. */
  onDrop: (activeId: string, overId: string | undefined) => void;
  /** The label that follows the pointer. */
  chipLabel: (activeId: string) => string;
  children: ReactNode;
}

// Drop zones are measured when a drag starts and again whenever a list
// reorders under it; measuring them outside drags too made every list
// measure each of its rows several times over each time it was drawn. A
// 4 px start keeps a plain click on a grip a click.
const MEASURING = { droppable: { strategy: MeasuringStrategy.WhileDragging } };

/** The drag handling every planning list shares: sensors, targets and the chip. */
export function DragArea({ onDrop, chipLabel, children }: DragAreaProps) {
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );
  const [activeId, setActiveId] = useState<string | undefined>();
  return (
    <DndContext
      sensors={sensors}
      collisionDetection={snapshotCollision}
      measuring={MEASURING}
      onDragStart={(event: DragStartEvent) => { setActiveId(String(event.active.id)); }}
      onDragCancel={() => { setActiveId(undefined); }}
      onDragEnd={(event: DragEndEvent) => {
        setActiveId(undefined);
        onDrop(String(event.active.id), event.over ? String(event.over.id) : undefined);
      }}
    >
      {children}
      {/* The list reorders itself on drop, so the chip must not fly back. */}
      <DragOverlay dropAnimation={null}>{activeId !== undefined && <DragChip label={chipLabel(activeId)} />}</DragOverlay>
    </DndContext>
  );
}
