import { useDroppable } from '@dnd-kit/core';
import type { ReactNode } from 'react';

import { chapterDropId, partDropId } from '../../data/operations/drag';

function DropZone({ id, children }: { id: string; children: ReactNode }) {
  const { setNodeRef, isOver } = useDroppable({ id });
  return (
    <div ref={setNodeRef} className={`min-h-2 rounded-md ${isOver ? 'bg-surface-2/70' : ''}`}>
      {children}
    </div>
  );
}

/** A part's chapters; a chapter dropped here goes to the part's end. */
export function OutlinePartDrop({ partId, children }: { partId: string; children: ReactNode }) {
  return <DropZone id={partDropId(partId)}>{children}</DropZone>;
}

/** A chapter's scenes; a scene dropped here goes to the chapter's end. */
export function OutlineChapterDrop({ chapterId, children }: { chapterId: string; children: ReactNode }) {
  return <DropZone id={chapterDropId(chapterId)}>{children}</DropZone>;
}
