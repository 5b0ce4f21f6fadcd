import { useSortable } from '@dnd-kit/sortable';
import type { Transform } from '@dnd-kit/utilities';
import { GripVertical } from 'lucide-react';
import { useState, type ReactNode } from 'react';

export interface SortableRowProps {
  id: string;
  children?: ReactNode;
  className?: string;
  gripClassName?: string;
  disabled?: boolean;
}

const GRIP = 'flex h-5 w-4 shrink-0 items-center justify-center';
// The grip's icon is seen only while the pointer is over the row or the grip
// has the keyboard focus, so it is drawn only then: in a list of hundreds of
// rows the icons were a third of all the elements, to build when the list is
// drawn and to walk through each time a drag redraws every row. It is one
// element for every grip, so redrawing a row does not redraw its icon.
const GRIP_ICON = <GripVertical size={15} strokeWidth={2} />;

// A row at rest gets no transform at all. The drag library's own form puts
// `translate3d(0px, 0px, 0)` on every row for the whole drag, which asks
// engines that composite 3D transforms for a layer per row.
function shift(transform: Transform | null): string | undefined {
  if (!transform) return undefined;
  const x = Math.round(transform.x);
  const y = Math.round(transform.y);
  return x === 0 && y === 0 ? undefined : `translate(${String(x)}px, ${String(y)}px)`;
}

// A row of a sortable list that only its grip can drag, so clicks and text
// selection in the rest of the row keep working.
export function SortableRow({ id, children, className = '', gripClassName = '', disabled = false }: SortableRowProps) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging, isOver, active } =
    useSortable({ id, disabled });
  const [hovered, setHovered] = useState(false);
  const [focused, setFocused] = useState(false);
  const overByOther = isOver && active !== null && active.id !== id;
  const look = isDragging ? 'z-10 opacity-40' : overByOther ? 'bg-surface-2 ring-2 ring-accent' : '';
  return (
    <div
      ref={setNodeRef}
      style={{ transform: shift(transform), transition }}
      className={`group relative flex items-center ${look} ${className}`}
      onPointerEnter={() => { setHovered(true); }}
      onPointerLeave={() => { setHovered(false); }}
    >
      {disabled ? (
        <span className={`${GRIP} ${gripClassName}`} aria-hidden="true" />
      ) : (
        <button
          type="button"
          ref={setActivatorNodeRef}
          aria-label="Reorder"
          className={`${GRIP} cursor-grab rounded text-ink-3 opacity-0 group-hover:opacity-100 focus-visible:opacity-100 active:cursor-grabbing ${gripClassName}`}
          onFocus={() => { setFocused(true); }}
          onBlur={() => { setFocused(false); }}
          {...attributes}
          {...listeners}
        >
          {hovered || focused ? GRIP_ICON : null}
        </button>
      )}
      {children}
    </div>
  );
}
