import { Funnel } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { NO_TIMELINE_FILTERS, type TimelineFilters } from '../../ui/viewProps';
import { isFiltering } from './timelineRows';

export interface TimelineFilterPanelProps {
  filters: TimelineFilters;
  onChange: (next: TimelineFilters) => void;
}

/** The timeline rail's left panel: which events the timeline shows. */
export function TimelineFilterPanel({ filters, onChange }: TimelineFilterPanelProps) {
  const entities = useProjectStore((s) => s.entities);
  const events = useProjectStore((s) => s.events);
  const unwritten = events.filter((e) => e.sceneId === undefined || e.sceneId === '').length;
  return (
    <div className="flex flex-col gap-3 p-3 text-ink-1">
      <h2 className="text-sm font-medium">Timeline</h2>
      <label className="flex flex-col gap-1">
        <span className="text-xs text-ink-3">Who or where</span>
        <select
          className="ui-select"
          aria-label="Filter by entry"
          value={filters.entityId ?? ''}
          onChange={(e) => { onChange({ ...filters, entityId: e.target.value === '' ? null : e.target.value }); }}
        >
          <option value="">Everyone</option>
          {entities.map((entity) => (
            <option key={entity.id} value={entity.id}>{entity.name}</option>
          ))}
        </select>
      </label>
      <div className="flex flex-col gap-1.5">
        <span className="text-xs text-ink-3">Show only</span>
        <div className="flex items-center gap-2">
          <label className="flex flex-1 items-center gap-2 text-sm">
            <input type="checkbox" checked={filters.unwrittenOnly} onChange={(e) => { onChange({ ...filters, unwrittenOnly: e.target.checked }); }} />
            Not written
          </label>
          <span className="text-xs text-ink-3 tabular-nums">{unwritten}</span>
        </div>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={filters.outOfOrderOnly} onChange={(e) => { onChange({ ...filters, outOfOrderOnly: e.target.checked }); }} />
          Told out of order
        </label>
      </div>
      {isFiltering(filters) && (
        <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={() => { onChange({ ...NO_TIMELINE_FILTERS }); }}>
          <Funnel size={14} strokeWidth={2} /> Clear filters
        </button>
      )}
      <p className="border-t border-line pt-3 text-xs leading-relaxed text-ink-3">
        Events sit in the order they happened. A highlighted chapter badge means the book tells that event after
        something later in time — a flashback, or a reveal held back.
      </p>
    </div>
  );
}
