import { useSortable } from '@dnd-kit/sortable';
import type { Transform } from '@dnd-kit/utilities';
import { GripVertical } from 'lucide-react';
import type { ReactNode } from 'react';

export interface SortableRowProps {
  id: string;
  children?: ReactNode;
  className?: string;
  gripClassName?: string;
  disabled?: boolean;
}

const GRIP = 'flex h-5 w-4 shrink-0 items-center justify-center';
// One element for every grip: a drag redraws every row of the list each
// time the target changes, and an unchanged element is not drawn again.
const GRIP_ICON = <GripVertical size={15} strokeWidth={2} />;

// A row at rest has no transform at all: the drag library's own form,
// `translate3d`, gives each of hundreds of rows a compositing layer of its
// own for the whole drag, and merging those layers took more of every frame
// than drawing the rows did.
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
  const overByOther = isOver && active !== null && active.id !== id;
  const look = isDragging ? 'z-10 opacity-40' : overByOther ? 'bg-surface-2 ring-2 ring-accent' : '';
  return (
    <div
      ref={setNodeRef}
      style={{ transform: shift(transform), transition }}
      className={`group relative flex items-center ${look} ${className}`}
    >
      {disabled ? (
        <span className={`${GRIP} ${gripClassName}`} aria-hidden="true" />
      ) : (
        <button
          type="button"
          ref={setActivatorNodeRef}
          aria-label="Reorder"
          className={`${GRIP} cursor-grab rounded text-ink-3 opacity-0 group-hover:opacity-100 focus-visible:opacity-100 active:cursor-grabbing ${gripClassName}`}
          {...attributes}
          {...listeners}
        >
          {GRIP_ICON}
        </button>
      )}
      {children}
    </div>
  );
}
