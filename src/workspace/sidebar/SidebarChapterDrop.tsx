import { useDroppable } from '@dnd-kit/core';
import type { ReactNode } from 'react';

import { chapterDropId } from '../../data/operations/drag';

export interface SidebarChapterDropProps {
  chapterId: string;
  children: ReactNode;
}

/** A chapter's scene list, which takes a scene dropped on it at its end. */
export function SidebarChapterDrop({ chapterId, children }: SidebarChapterDropProps) {
  const { setNodeRef, isOver, active } = useDroppable({ id: chapterDropId(chapterId) });
  const showOver = isOver && active !== null;
  return (
    <div ref={setNodeRef} className={`ml-2 min-h-[0.5rem] rounded ${showOver ? 'bg-surface-2 ring-2 ring-accent/50' : ''}`}>
      {children}
    </div>
  );
}
