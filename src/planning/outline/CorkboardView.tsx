import { useCallback, useMemo, useRef, useState } from 'react';

import { dragOverlayLabel, sceneDragId, sceneMoveFromDrag } from '../../data/operations/drag';
import type { FieldFilter } from '../../data/operations/sceneFields';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useWindowedRows } from '../../ui/widgets';
import { DragArea } from '../drag/DragArea';
import { store, storeWrite } from '../storeWrite';
import { CorkboardChapterGrid } from './CorkboardChapterGrid';
import { passingScenes } from './outlineRows';
import { SceneCard } from './SceneCard';
import { SceneFilterBar } from './SceneFilterBar';
import { useOutlineColumns } from './useOutlineColumns';

/** Drawn whole up to this many chapters; past it only those near the view. */
const FULL_BOARD_CHAPTERS = 40;
const CHAPTER_ESTIMATE_PX = 260;

/** Each chapter of the book as a grid of scene cards; a long book draws only the chapters near the view. */
export function CorkboardView() {
  const manuscript = useProjectStore((s) => s.manuscript);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const columns = useOutlineColumns();
  const [filter, setFilter] = useState<FieldFilter | undefined>();
  const onSelect = useCallback((id: string) => { store().selectScene(id); }, []);

  const chapters = useMemo(() => {
    const all = manuscript?.parts.flatMap((p) => p.chapters) ?? [];
    const shown = all.map((chapter) => ({ chapter, scenes: passingScenes(chapter.scenes, columns, filter) }));
    return filter ? shown.filter((c) => c.scenes.length > 0) : shown;
  }, [manuscript, columns, filter]);

  const listRef = useRef<HTMLDivElement>(null);
  const list = useWindowedRows({
    count: chapters.length,
    estimatePx: () => CHAPTER_ESTIMATE_PX,
    rowKey: (index) => chapters[index]?.chapter.id ?? String(index),
    listRef,
    fullRows: FULL_BOARD_CHAPTERS,
    overscan: 2,
  });

  if (!manuscript) return null;

  const drop = (activeId: string, overId: string | undefined) => {
    const move = sceneMoveFromDrag(manuscript, { activeId, overId });
    if (move) storeWrite(store().moveScene(move.sceneId, move.toChapterId, move.toIndex), 'move the scene');
  };

  return (
    <div className="flex flex-col gap-4 p-4" role="region" aria-label="Corkboard of the book">
      <div className="flex items-center">
        <SceneFilterBar columns={columns} filter={filter} onChangeFilter={setFilter} />
      </div>
      {filter && chapters.length === 0 && <p className="text-sm text-ink-3">No scenes match.</p>}
      <DragArea onDrop={drop} chipLabel={(id) => dragOverlayLabel(manuscript, id) ?? ''}>
        <div ref={listRef} className="flex flex-col gap-4" style={{ paddingTop: list.padTopPx, paddingBottom: list.padBottomPx }}>
          {list.drawn.map((index) => {
            const shown = chapters[index];
            if (shown === undefined) return null;
            const { chapter, scenes } = shown;
            return (
              <section key={chapter.id} data-index={index} ref={list.measure} className="flex flex-col gap-1.5" aria-label={chapter.title}>
                <h3 className="text-sm font-medium text-ink-2">{chapter.title}</h3>
                <CorkboardChapterGrid chapterId={chapter.id} items={scenes.map((s) => sceneDragId(s.id))}>
                  {scenes.map((scene) => (
                    <SceneCard key={scene.id} scene={scene} selected={scene.id === selectedSceneId} onSelect={onSelect} />
                  ))}
                  {scenes.length === 0 && <p className="col-span-full p-3 text-xs text-ink-3">Drop a scene here</p>}
                </CorkboardChapterGrid>
              </section>
            );
          })}
        </div>
      </DragArea>
    </div>
  );
}
