import { useCallback, useMemo, useRef, useState } from 'react';

import { SortableRow, useWindowedRows } from '../../ui/widgets';
import type { FieldFilter } from '../../data/operations/sceneFields';
import { useProjectStore } from '../../data/store/useProjectStore';
import { store } from '../storeWrite';
import { OutlineChapterTable } from './OutlineChapterTable';
import { OutlineHeaderRow } from './OutlineHeaderRow';
import { bookRows, nextSort, sortColumn, type OutlineScope, type OutlineSort } from './outlineRows';
import { OutlineSceneRow } from './OutlineSceneRow';
import { OutlineToolbar, StickyToolbar } from './OutlineToolbar';
import { useOutlineColumns } from './useOutlineColumns';

/** The book-wide list is drawn whole up to this many scenes; past it only those near the view. */
const FULL_BOOK_ROWS = 300;
const SCENE_ROW_ESTIMATE_PX = 34;

/** The book as a table of scenes with a column per scene field. */
export function OutlineView() {
  const manuscript = useProjectStore((s) => s.manuscript);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const columns = useOutlineColumns();
  const [filter, setFilter] = useState<FieldFilter | undefined>();
  const [sort, setSort] = useState<OutlineSort | undefined>();
  const [scope, setScope] = useState<OutlineScope>('chapter');
  const onSelect = useCallback((id: string) => { store().selectScene(id); }, []);
  // A sort on a field that has since been removed sorts nothing.
  const applied = sortColumn(sort, columns) ? sort : undefined;
  const bookWide = applied !== undefined && scope === 'book';
  const rows = useMemo(
    () => (manuscript && bookWide ? bookRows(manuscript, columns, filter, applied) : []),
    [manuscript, bookWide, columns, filter, applied],
  );

  const listRef = useRef<HTMLDivElement>(null);
  const list = useWindowedRows({
    count: rows.length,
    estimatePx: () => SCENE_ROW_ESTIMATE_PX,
    rowKey: (index) => rows[index]?.scene.id ?? String(index),
    listRef,
    fullRows: FULL_BOOK_ROWS,
  });

  if (!manuscript) return null;
  return (
    <div className="flex min-h-full flex-col" role="region" aria-label="Outline of the book">
      <StickyToolbar>
        <OutlineToolbar
          columns={columns}
          filter={filter}
          onChangeFilter={setFilter}
          scope={scope}
          onChangeScope={setScope}
          sorted={sort !== undefined}
          onClearSort={() => { setSort(undefined); }}
        />
        <OutlineHeaderRow columns={columns} sort={applied} onCycle={(id) => { setSort((s) => nextSort(s, id)); }} showChapter={bookWide} />
      </StickyToolbar>
      <div className="px-4 pb-6">
        {bookWide ? (
          rows.length === 0 ? (
            <p className="py-4 text-sm text-ink-3">Nothing matches that filter.</p>
          ) : (
            <div ref={listRef} style={{ paddingTop: list.padTopPx, paddingBottom: list.padBottomPx }}>
              {list.drawn.map((index) => {
                const row = rows[index];
                if (row === undefined) return null;
                const { scene, chapterTitle } = row;
                return (
                  <div key={scene.id} data-index={index} ref={list.measure}>
                    <SortableRow id={scene.id} disabled>
                      <OutlineSceneRow scene={scene} fields={columns} chapter={chapterTitle} selected={scene.id === selectedSceneId} onSelect={onSelect} />
                    </SortableRow>
                  </div>
                );
              })}
            </div>
          )
        ) : (
          <OutlineChapterTable
            manuscript={manuscript}
            columns={columns}
            filter={filter}
            sort={applied}
            selectedSceneId={selectedSceneId}
            onSelect={onSelect}
          />
        )}
      </div>
    </div>
  );
}
