import { useDndContext, useDroppable } from '@dnd-kit/core';
import { SortableContext, rectSortingStrategy } from '@dnd-kit/sortable';
import type { ReactNode } from 'react';

import { chapterDropId } from '../../data/operations/drag';

export interface CorkboardChapterGridProps {
  chapterId: string;
  /** The drag ids of the cards, in order. */
  items: readonly string[];
  children: ReactNode;
}

/** A chapter's cards, and the drop zone that takes a scene at the chapter's end. */
export function CorkboardChapterGrid({ chapterId, items, children }: CorkboardChapterGridProps) {
  const dropId = chapterDropId(chapterId);
  const { setNodeRef, isOver } = useDroppable({ id: dropId });
  const { over } = useDndContext();
  const overCard = over !== null && items.includes(String(over.id));
  return (
    <SortableContext id={dropId + ':cards'} items={[...items]} strategy={rectSortingStrategy}>
      <div
        ref={setNodeRef}
        className={`grid min-h-16 grid-cols-[repeat(auto-fill,minmax(200px,1fr))] gap-3 rounded-lg p-1 ${isOver || overCard ? 'bg-surface-2 ring-2 ring-accent/60' : ''}`}
      >
        {children}
      </div>
    </SortableContext>
  );
}
