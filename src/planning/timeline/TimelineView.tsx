import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';

import { parseDragId, sceneDragId } from '../../data/operations/drag';
import { useProjectStore } from '../../data/store/useProjectStore';
import type { TimelineFilters } from '../../ui/viewProps';
import { DragArea } from '../drag/DragArea';
import { listDropIndex } from '../drag/listDropIndex';
import { store, storeWrite } from '../storeWrite';
import { TimelineEventRow } from './TimelineEventRow';
import { filterTimelineRows, isFiltering } from './timelineRows';
import { useTimelineRows } from './useTimelineRows';

/** The story's events in the order they happen. */
export function TimelineView({ filters }: { filters: TimelineFilters }) {
  const events = useProjectStore((s) => s.events);
  const rows = useTimelineRows();
  const shown = useMemo(() => filterTimelineRows(rows, filters), [rows, filters]);
  const [expandedId, setExpandedId] = useState<string | undefined>();
  const total = events.length;
  const count = isFiltering(filters) ? `${String(shown.length)} of ${String(total)}` : String(total);

  // The new index counts every event, those the filters hide included.
  const drop = (activeId: string, overId: string | undefined) => {
    if (overId === undefined) return;
    const dragged = parseDragId(activeId).id;
    const index = listDropIndex(events.map((e) => e.id), dragged, parseDragId(overId).id);
    if (index !== undefined) storeWrite(store().moveEvent(dragged, index), 'move the event');
  };

  return (
    <div className="flex h-full min-h-0 flex-col bg-surface-1 text-ink-1">
      <div className="flex shrink-0 items-center gap-3 border-b border-line px-4 py-2">
        <h2 className="text-sm font-medium">Timeline</h2>
        <span className="text-xs text-ink-3">
          {count} {total === 1 ? 'event' : 'events'}
        </span>
        <button type="button" className="ui-btn ui-btn-outline ml-auto" onClick={() => { storeWrite(store().addEvent(), 'add an event'); }}>
          <Plus size={14} strokeWidth={2} /> New event
        </button>
      </div>
      <div className="min-h-0 flex-1 overflow-auto p-4">
        <div className="mx-auto flex max-w-[48rem] flex-col gap-2">
          {total === 0 && (
            <div className="rounded-lg border border-dashed border-line-strong p-6 text-center">
              <p className="text-sm text-ink-1">Nothing on the timeline yet</p>
              <p className="mt-1 text-xs leading-relaxed text-ink-3">
                Events are listed in the order they happened, which is rarely the order you write them. Add the ones that
                never reach the page too — a death before chapter one shapes the book without appearing in it.
              </p>
            </div>
          )}
          {total > 0 && shown.length === 0 && <p className="text-sm text-ink-3">Nothing matches those filters.</p>}
          <DragArea onDrop={drop} chipLabel={(id) => events.find((e) => e.id === parseDragId(id).id)?.title ?? 'Event'}>
            <SortableContext items={shown.map((r) => sceneDragId(r.event.id))} strategy={verticalListSortingStrategy}>
              {shown.map((row) => (
                <TimelineEventRow
                  key={row.event.id}
                  row={row}
                  expanded={row.event.id === expandedId}
                  onToggle={() => { setExpandedId((id) => (id === row.event.id ? undefined : row.event.id)); }}
                />
              ))}
            </SortableContext>
          </DragArea>
        </div>
      </div>
    </div>
  );
}
