// The drag vocabulary of the manuscript tree and the outline: ids of
// draggable scenes and chapters and of the drop zones at the end of a
// chapter or part, the move a finished drag means, and the drag label.
//
// The index of a move counts the destination's members without the dragged
// one, as the relocations expect. Dropped on a later sibling of its own
// list, an item lands after it; on an earlier sibling, or in another list,
// before it. A drop zone takes the item at the end, which is how an empty
// chapter or part receives its first member.

import type { Manuscript, ManuscriptChapter, ManuscriptPart } from '../records/records';

export type DragKind = 'scene' | 'chapter' | 'chapter-drop' | 'part-drop';

export const sceneDragId = (id: string): string => `scene:${id}`;
export const chapterDragId = (id: string): string => `chapter:${id}`;
export const chapterDropId = (id: string): string => `chapter-drop:${id}`;
export const partDropId = (id: string): string => `part-drop:${id}`;

/** Split at the first colon; without one the kind is empty. */
export function parseDragId(text: string): { kind: string; id: string } {
  const at = text.indexOf(':');
  return at < 0 ? { kind: '', id: text } : { kind: text.slice(0, at), id: text.slice(at + 1) };
}

export interface DragEnd {
  activeId: string;
  overId: string | undefined;
}

export interface SceneMove {
  sceneId: string;
  toChapterId: string;
  toIndex: number;
}

export interface ChapterMove {
  chapterId: string;
  toPartId: string;
  toIndex: number;
}

function allChapters(manuscript: Manuscript): ManuscriptChapter[] {
  return manuscript.parts.flatMap((p) => p.chapters);
}

function chapterHolding(manuscript: Manuscript, sceneId: string): ManuscriptChapter | undefined {
  return allChapters(manuscript).find((c) => c.scenes.some((s) => s.id === sceneId));
}

function partHolding(manuscript: Manuscript, chapterId: string): ManuscriptPart | undefined {
  return manuscript.parts.find((p) => p.chapters.some((c) => c.id === chapterId));
}

/** The index among the target list without the dragged item, per the rule above. */
function dropIndex(list: readonly { id: string }[], draggedId: string, targetId: string, sameList: boolean): number {
  const others = list.filter((x) => x.id !== draggedId);
  const target = others.findIndex((x) => x.id === targetId);
  const draggedBefore = list.findIndex((x) => x.id === draggedId) < list.findIndex((x) => x.id === targetId);
  return target + (sameList && draggedBefore ? 1 : 0);
}

export function sceneMoveFromDrag(manuscript: Manuscript, drag: DragEnd): SceneMove | undefined {
  if (drag.overId === undefined) return undefined;
  const active = parseDragId(drag.activeId);
  const over = parseDragId(drag.overId);
  if (active.kind !== 'scene') return undefined;
  const from = chapterHolding(manuscript, active.id);
  if (!from) return undefined;
  if (over.kind === 'chapter-drop') {
    const to = allChapters(manuscript).find((c) => c.id === over.id);
    if (!to) return undefined;
    return { sceneId: active.id, toChapterId: to.id, toIndex: to.scenes.filter((s) => s.id !== active.id).length };
  }
  if (over.kind === 'scene' && over.id !== active.id) {
    const to = chapterHolding(manuscript, over.id);
    if (!to) return undefined;
    return { sceneId: active.id, toChapterId: to.id, toIndex: dropIndex(to.scenes, active.id, over.id, to.id === from.id) };
  }
  return undefined;
}

export function chapterMoveFromDrag(manuscript: Manuscript, drag: DragEnd): ChapterMove | undefined {
  if (drag.overId === undefined) return undefined;
  const active = parseDragId(drag.activeId);
  const over = parseDragId(drag.overId);
  if (active.kind !== 'chapter') return undefined;
  const from = partHolding(manuscript, active.id);
  if (!from) return undefined;
  if (over.kind === 'part-drop') {
    const to = manuscript.parts.find((p) => p.id === over.id);
    if (!to) return undefined;
    return { chapterId: active.id, toPartId: to.id, toIndex: to.chapters.filter((c) => c.id !== active.id).length };
  }
  if (over.kind === 'chapter' && over.id !== active.id) {
    const to = partHolding(manuscript, over.id);
    if (!to) return undefined;
    return { chapterId: active.id, toPartId: to.id, toIndex: dropIndex(to.chapters, active.id, over.id, to.id === from.id) };
  }
  return undefined;
}

/** A dragged scene's title; a dragged chapter's title with its scene count. */
export function dragOverlayLabel(manuscript: Manuscript, activeId: string): string | undefined {
  const active = parseDragId(activeId);
  if (active.kind === 'scene') return chapterHolding(manuscript, active.id)?.scenes.find((s) => s.id === active.id)?.title;
  if (active.kind === 'chapter') {
    const chapter = allChapters(manuscript).find((c) => c.id === active.id);
    if (!chapter) return undefined;
    const n = chapter.scenes.length;
    return `${chapter.title} · ${String(n)} ${n === 1 ? 'scene' : 'scenes'}`;
  }
  return undefined;
}
