// The parts, chapters and scenes of the tree, with scenes dragged between
// chapters. A drag starts only after the pointer has moved 4 px, so a click
// on a row's grip is never a drag.
//
// The tree is one list of rows (treeRows). A long book draws only the rows
// near the view, with room kept above and below for the rest, so a project
// of fifty thousand scenes opens as quickly as one of fifty; the rows drawn
// are still gathered into their part's section and their chapter's drop zone
// and sorting context, which hold every scene of the chapter, drawn or not.

import {
  DndContext,
  DragOverlay,
  MeasuringStrategy,
  PointerSensor,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
} from '@dnd-kit/core';
import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { Plus } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode, type RefObject } from 'react';

import { dragOverlayLabel, sceneDragId, sceneMoveFromDrag } from '../../data/operations/drag';
import { filterOutline, hasRealParts } from '../../data/operations/outline';
import { outlineCollision } from '../../data/operations/outlineCollision';
import { countSnapshotsOf } from '../../data/operations/snapshots';
import type { Chapter, Manuscript, Scene } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { DragChip, useConfirmDialog, useWindowedRows } from '../../ui/widgets';
import { ChapterRow } from './ChapterRow';
import { SceneRow } from './SceneRow';
import { SidebarChapterDrop } from './SidebarChapterDrop';
import { SidebarSectionHeader } from './SidebarSectionHeader';
import { deleteChapterBody, deleteSceneBody, partHeader } from './treeTexts';
import { FULL_TREE_ROWS, ROW_ESTIMATE_PX, groupRows, treeRows, type ChapterGroup, type TreeRow } from './treeRows';

export interface SceneTreeProps {
  manuscript: Manuscript;
  filter: string;
  /** The panel that scrolls the tree. */
  scrollRef: RefObject<HTMLDivElement | null>;
  /** Set by the tree: brings the row of a part (`p:` id) or chapter (`c:` id) into view. */
  revealRef: RefObject<((key: string) => void) | null>;
}

const store = () => useProjectStore.getState();
const collision = outlineCollision as unknown as CollisionDetection;
// Measured while a drag runs, as rows shift under it, and not otherwise.
const MEASURING = { droppable: { strategy: MeasuringStrategy.WhileDragging } };
// One object for good: new options make new sensors, and with them a new
// drag context that draws every row of the tree again at each reload.
const POINTER = { activationConstraint: { distance: 4 } };

export function SceneTree({ manuscript, filter, scrollRef, revealRef }: SceneTreeProps) {
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const collapsed = useProjectStore((s) => s.collapsedChapters);
  const [draggedId, setDraggedId] = useState<string | undefined>();
  const confirm = useConfirmDialog();
  const sensors = useSensors(useSensor(PointerSensor, POINTER));
  const filtering = filter.trim() !== '';
  const parts = useMemo(() => filterOutline(manuscript, filter), [manuscript, filter]);
  const realParts = hasRealParts(manuscript.parts);
  const rows = useMemo(
    () => treeRows(parts, { filtering, collapsed, partHeading: (part) => !filtering || (realParts && part.title !== '') }),
    [parts, filtering, collapsed, realParts],
  );
  const chapterRows = useMemo(() => {
    const byId = new Map<string, TreeRow & { kind: 'chapter' }>();
    for (const row of rows) if (row.kind === 'chapter') byId.set(row.chapter.id, row);
    return byId;
  }, [rows]);
  const listRef = useRef<HTMLDivElement>(null);
  const list = useWindowedRows({
    count: rows.length,
    estimatePx: (index) => ROW_ESTIMATE_PX[rows[index]?.kind ?? 'scene'],
    rowKey: (index) => rows[index]?.key ?? String(index),
    listRef,
    scrollRef,
    fullRows: FULL_TREE_ROWS,
  });

  const ask = confirm.ask;
  // Stable, so the memoised rows are not drawn again at every reload.
  // The questions count the kept copies a deletion takes along.
  const onDeleteScene = useCallback(
    (scene: Scene) =>
      void countSnapshotsOf([scene.id])
        .then((copies) => ask('Delete this scene?', deleteSceneBody(scene.title, copies)))
        .then((yes) => {
          if (yes) void store().removeScene(scene.id);
        }),
    [ask],
  );
  // Every scene of the chapter goes, also those a filter hides.
  const onDeleteChapter = useCallback(
    (chapter: Chapter) => {
      const scenes = store().manuscript?.parts.flatMap((p) => p.chapters).find((c) => c.id === chapter.id)?.scenes ?? [];
      void countSnapshotsOf(scenes.map((s) => s.id))
        .then((copies) => ask('Delete this chapter?', deleteChapterBody(chapter.title, scenes, copies)))
        .then((yes) => {
          if (yes) void store().removeChapter(chapter.id);
        });
    },
    [ask],
  );

  // A selected scene far down a long tree has no row yet to scroll to.
  const { windowed, scrollToIndex } = list;
  useEffect(() => {
    if (!windowed || selectedSceneId === undefined) return;
    const index = rows.findIndex((row) => row.kind === 'scene' && row.scene.id === selectedSceneId);
    if (index >= 0) scrollToIndex(index, 'auto');
    // Only when the selection changes, not at every reload.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selectedSceneId, windowed]);
  useEffect(() => {
    revealRef.current = (key) => {
      const index = rows.findIndex((row) => row.key === key);
      if (index >= 0) scrollToIndex(index, 'center');
    };
    return () => { revealRef.current = null; };
  }, [revealRef, rows, scrollToIndex]);

  const onDragEnd = (event: DragEndEvent) => {
    setDraggedId(undefined);
    const move = sceneMoveFromDrag(manuscript, { activeId: String(event.active.id), overId: event.over ? String(event.over.id) : undefined });
    if (move) void store().moveScene(move.sceneId, move.toChapterId, move.toIndex);
  };

  const rowElement = (index: number): ReactNode => {
    const row = rows[index];
    if (row === undefined) return null;
    let body: ReactNode;
    switch (row.kind) {
      case 'part': {
        const header = partHeader(row.part.title, realParts);
        const partId = row.part.id;
        body = filtering ? (
          <p className="mt-2 truncate px-2 text-[0.65rem] uppercase tracking-widest text-ink-3">{row.part.title}</p>
        ) : (
          <SidebarSectionHeader label={header.label} addLabel={header.addLabel} onAdd={() => void store().addChapter(partId)} />
        );
        break;
      }
      case 'chapter':
        body = <ChapterRow chapter={row.chapter} scenes={row.scenes} shut={row.shut} onDelete={onDeleteChapter} />;
        break;
      case 'scene':
        body = <SceneRow scene={row.scene} selected={row.scene.id === selectedSceneId} onDelete={onDeleteScene} />;
        break;
      case 'addScene': {
        const chapterId = row.chapterId;
        body = (
          <button type="button" onClick={() => void store().addScene(chapterId)} className="ui-btn ui-btn-block my-0.5 flex items-center gap-1.5 px-2 py-1 text-xs text-ink-2">
            <Plus size={14} aria-hidden />
            New scene
          </button>
        );
        break;
      }
    }
    return (
      <div key={row.key} data-index={index} ref={list.measure}>
        {body}
      </div>
    );
  };

  const chapterElement = ({ chapter, indexes }: ChapterGroup): ReactNode => {
    const own = indexes.filter((index) => rows[index]?.kind === 'chapter');
    const inside = indexes.filter((index) => rows[index]?.kind !== 'chapter');
    return (
      <div key={chapter.key} data-jump-row={`chapter-row-${chapter.chapter.id}`} className="pb-1">
        {own.map(rowElement)}
        {!chapter.shut && (
          <SidebarChapterDrop chapterId={chapter.chapter.id}>
            <SortableContext items={chapter.scenes.map((s) => sceneDragId(s.id))} strategy={verticalListSortingStrategy}>
              {inside.map(rowElement)}
            </SortableContext>
          </SidebarChapterDrop>
        )}
      </div>
    );
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={collision}
      measuring={MEASURING}
      onDragStart={(event) => { setDraggedId(String(event.active.id)); }}
      onDragCancel={() => { setDraggedId(undefined); }}
      onDragEnd={onDragEnd}
    >
      {filtering && parts.length === 0 && <p className="px-2 py-2 text-xs italic text-ink-3">Nothing by that name.</p>}
      <div ref={listRef} style={{ paddingTop: list.padTopPx, paddingBottom: list.padBottomPx }}>
        {groupRows(rows, list.drawn, (id) => chapterRows.get(id)).map((part) => (
          <section key={part.partId} data-jump-row={`part-row-${part.partId}`}>
            {part.indexes.map(rowElement)}
            {part.chapters.map(chapterElement)}
          </section>
        ))}
      </div>
      {!filtering && (
        <button
          type="button"
          onClick={() => void store().addPart('New part')}
          className="ui-btn ui-btn-outline ui-btn-block mt-3 flex items-center justify-center gap-1.5 py-1 text-xs"
        >
          <Plus size={14} aria-hidden />
          New part
        </button>
      )}
      <DragOverlay dropAnimation={null}>
        {draggedId !== undefined && <DragChip label={dragOverlayLabel(manuscript, draggedId) ?? ''} />}
      </DragOverlay>
      {confirm.dialog}
    </DndContext>
  );
}
