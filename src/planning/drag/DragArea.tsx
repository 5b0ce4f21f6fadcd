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
import { useEffect, useState, type ReactNode } from 'react';

import { DragChip } from '../../ui/widgets';
import { oncePerFrame } from './oncePerFrame';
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
// Kept once: new sensor options would give every row new drag handlers, and
// so redraw every row, each time the area draws.
const POINTER = { activationConstraint: { distance: 4 } };
const KEYBOARD = { coordinateGetter: sortableKeyboardCoordinates };

/** The drag handling every planning list shares: sensors, targets and the chip. */
export function DragArea({ onDrop, chipLabel, children }: DragAreaProps) {
  const sensors = useSensors(useSensor(PointerSensor, POINTER), useSensor(KeyboardSensor, KEYBOARD));
  const [activeId, setActiveId] = useState<string | undefined>();
  // A target held back for a frame is asked for again by drawing this area
  // once more; its handlers below are new on every draw, so the drag area
  // draws too.
  const [, setDraws] = useState(0);
  const [targets] = useState(() => oncePerFrame(snapshotCollision, () => { setDraws((n) => n + 1); }));
  useEffect(() => () => { targets.stop(); }, [targets]);
  return (
    <DndContext
      sensors={sensors}
      collisionDetection={targets.detect}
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
