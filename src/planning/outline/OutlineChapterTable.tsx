import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { useMemo, useRef, type ReactNode } from 'react';

import { chapterDragId, dragOverlayLabel, sceneDragId } from '../../data/operations/drag';
import { hasRealParts } from '../../data/operations/outline';
import type { Manuscript, ManuscriptChapter, ManuscriptPart, SceneFieldDef } from '../../data/records/records';
import type { FieldFilter } from '../../data/operations/sceneFields';
import { SortableRow, useWindowedRows } from '../../ui/widgets';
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

/** One row of the windowed list: a part's total, or a chapter with its scenes. */
type TableRow = { kind: 'part'; part: ManuscriptPart } | { kind: 'chapter'; part: ManuscriptPart; chapter: ManuscriptChapter };

/** Drawn whole up to this many chapters; past it only those near the view. */
const FULL_TABLE_ROWS = 60;
const ESTIMATE_PX = { part: 32, chapter: 140 };

/** The drawn rows, gathered by part so each part keeps its drop zone and sorting context. */
function byPart(rows: readonly TableRow[], drawn: readonly number[]): { part: ManuscriptPart; indexes: number[] }[] {
  const groups: { part: ManuscriptPart; indexes: number[] }[] = [];
  for (const index of drawn) {
    const row = rows[index];
    if (row === undefined) continue;
    const group = groups.at(-1);
    if (group?.part.id === row.part.id) group.indexes.push(index);
    else groups.push({ part: row.part, indexes: [index] });
  }
  return groups;
}

/**
 * The Outline as parts, chapters and scenes, each chapter's scenes sorted
 * when a sort is set. A long book draws only the chapters near the view.
 */
export function OutlineChapterTable({ manuscript, columns, filter, sort, selectedSceneId, onSelect }: OutlineChapterTableProps) {
  const draggable = sort === undefined;
  const partRows = hasRealParts(manuscript.parts);
  const rows = useMemo(
    () =>
      manuscript.parts.flatMap((part): TableRow[] => [
        ...(partRows && part.title !== '' ? [{ kind: 'part' as const, part }] : []),
        ...part.chapters.map((chapter) => ({ kind: 'chapter' as const, part, chapter })),
      ]),
    [manuscript, partRows],
  );
  const listRef = useRef<HTMLDivElement>(null);
  const list = useWindowedRows({
    count: rows.length,
    estimatePx: (index) => ESTIMATE_PX[rows[index]?.kind ?? 'chapter'],
    rowKey: (index) => {
      const row = rows[index];
      return row === undefined ? String(index) : row.kind === 'part' ? `p:${row.part.id}` : `c:${row.chapter.id}`;
    },
    listRef,
    fullRows: FULL_TABLE_ROWS,
    overscan: 3,
  });
  const rowElement = (index: number): ReactNode => {
    const row = rows[index];
    if (row === undefined) return null;
    if (row.kind === 'part') {
      const { part } = row;
      return (
        <div key={`p:${part.id}`} data-index={index} ref={list.measure}>
          <TotalRow title={part.title} words={wordsOf(part.chapters.flatMap((c) => c.scenes))} className="pl-5 text-sm font-medium text-ink-1" />
        </div>
      );
    }
    const { chapter } = row;
    const scenes = chapterScenes(chapter, columns, filter, sort);
    return (
      <div key={chapter.id} data-index={index} ref={list.measure} className={partRows ? 'pl-4' : ''}>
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
  };
  const table = (
    <div ref={listRef} style={{ paddingTop: list.padTopPx, paddingBottom: list.padBottomPx }}>
      {byPart(rows, list.drawn).map(({ part, indexes }) => (
        <OutlinePartDrop key={part.id} partId={part.id}>
          {indexes.filter((index) => rows[index]?.kind === 'part').map(rowElement)}
          <SortableContext items={part.chapters.map((c) => chapterDragId(c.id))} strategy={verticalListSortingStrategy}>
            {indexes.filter((index) => rows[index]?.kind === 'chapter').map(rowElement)}
          </SortableContext>
        </OutlinePartDrop>
      ))}
    </div>
  );
  return draggable ? <Draggable manuscript={manuscript}>{table}</Draggable> : table;
}

function Draggable({ manuscript, children }: { manuscript: Manuscript; children: ReactNode }) {
  return (
    <DragArea onDrop={(a, o) => { drop(manuscript, a, o); }} chipLabel={(id) => dragOverlayLabel(manuscript, id) ?? ''}>
      {children}
    </DragArea>
  );
}
