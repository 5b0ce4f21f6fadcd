import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import type { ReactNode } from 'react';

import { chapterDragId, dragOverlayLabel, sceneDragId } from '../../data/operations/drag';
import { hasRealParts } from '../../data/operations/outline';
import type { Manuscript, SceneFieldDef } from '../../data/records/records';
import type { FieldFilter } from '../../data/operations/sceneFields';
import { SortableRow } from '../../ui/widgets';
import { DragArea } from '../drag/DragArea';
import { store, storeWrite } from '../storeWrite';
import { OutlineChapterDrop, OutlinePartDrop } from './OutlineDrops';
import { POV_CELL, WORDS_CELL } from './OutlineHeaderRow';
import { chapterScenes, outlineMove, wordsOf, type OutlineSort } from './outlineRows';
import { OutlineSceneRow } from './OutlineSceneRow';
import { grouped } from './StatusDot';

export interface OutlineChapterTableProps {
  manuscript: Manuscript;
  columns: readonly SceneFieldDef[];
  filter: FieldFilter | undefined;
  /** A sort on an existing column; rows cannot be dragged while there is one. */
  sort: OutlineSort | undefined;
  selectedSceneId: string | undefined;
  onSelect: (id: string) => void;
}

function drop(manuscript: Manuscript, activeId: string, overId: string | undefined): void {
  const found = outlineMove(manuscript, activeId, overId, true);
  if (found?.kind === 'chapter') {
    const { chapterId, toPartId, toIndex } = found.move;
    storeWrite(store().moveChapter(chapterId, toPartId, toIndex), 'move the chapter');
  } else if (found) {
    const { sceneId, toChapterId, toIndex } = found.move;
    storeWrite(store().moveScene(sceneId, toChapterId, toIndex), 'move the scene');
  }
}

function TotalRow({ title, words, className }: { title: string; words: number; className: string }) {
  return (
    <div className={`flex min-w-0 flex-1 items-center gap-2 py-1.5 pr-2 ${className}`}>
      <span className="min-w-0 flex-1 truncate">{title}</span>
      <span className={POV_CELL} />
      <span className={`${WORDS_CELL} text-xs text-ink-3`}>{grouped.format(words)}</span>
    </div>
  );
}

/** The Outline as parts, chapters and scenes, each chapter's scenes sorted when a sort is set. */
export function OutlineChapterTable({ manuscript, columns, filter, sort, selectedSceneId, onSelect }: OutlineChapterTableProps) {
  const draggable = sort === undefined;
  const partRows = hasRealParts(manuscript.parts);
  const table = manuscript.parts.map((part) => (
    <OutlinePartDrop key={part.id} partId={part.id}>
      {partRows && part.title !== '' && (
        <TotalRow title={part.title} words={wordsOf(part.chapters.flatMap((c) => c.scenes))} className="pl-5 text-sm font-medium text-ink-1" />
      )}
      <SortableContext items={part.chapters.map((c) => chapterDragId(c.id))} strategy={verticalListSortingStrategy}>
        {part.chapters.map((chapter) => {
          const scenes = chapterScenes(chapter, columns, filter, sort);
          return (
            <div key={chapter.id} className={partRows ? 'pl-4' : ''}>
              <SortableRow id={chapterDragId(chapter.id)} disabled={!draggable} className="border-t border-line">
                <TotalRow title={chapter.title} words={wordsOf(chapter.scenes)} className="pl-1 text-sm text-ink-2" />
              </SortableRow>
              <OutlineChapterDrop chapterId={chapter.id}>
                <SortableContext items={scenes.map((s) => sceneDragId(s.id))} strategy={verticalListSortingStrategy}>
                  {scenes.map((scene) => (
                    <SortableRow key={scene.id} id={sceneDragId(scene.id)} disabled={!draggable}>
                      <OutlineSceneRow scene={scene} fields={columns} selected={scene.id === selectedSceneId} onSelect={onSelect} />
                    </SortableRow>
                  ))}
                </SortableContext>
              </OutlineChapterDrop>
            </div>
          );
        })}
      </SortableContext>
    </OutlinePartDrop>
  ));
  return draggable ? (
    <Draggable manuscript={manuscript}>{table}</Draggable>
  ) : (
    <div>{table}</div>
  );
}

function Draggable({ manuscript, children }: { manuscript: Manuscript; children: ReactNode }) {
  return (
    <DragArea onDrop={(a, o) => { drop(manuscript, a, o); }} chipLabel={(id) => dragOverlayLabel(manuscript, id) ?? ''}>
      {children}
    </DragArea>
  );
}
