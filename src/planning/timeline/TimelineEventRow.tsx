import { Trash2 } from 'lucide-react';

import { sceneDragId } from '../../data/operations/drag';
import { SortableRow, blurOnEnterOrEscape } from '../../ui/widgets';
import { LiveInput, LiveTextarea } from '../LiveInput';
import { store, storeWrite } from '../storeWrite';
import { EventDetails } from './EventDetails';
import { patchEvent } from './patchEvent';
import type { TimelineRow } from './timelineRows';

export interface TimelineEventRowProps {
  row: TimelineRow;
  expanded: boolean;
  onToggle: () => void;
}

const FIELD = 'rounded-md border border-transparent bg-transparent px-1.5 py-1 text-ink-1 outline-none hover:border-line focus:border-accent';

/** One event of the timeline. */
export function TimelineEventRow({ row, expanded, onToggle }: TimelineEventRowProps) {
  const { event, place, outOfOrder } = row;
  return (
    <SortableRow id={sceneDragId(event.id)} className="@container items-start gap-1.5 rounded-lg border border-line bg-surface-2 p-2" gripClassName="mt-1.5">
      <div className="flex min-w-0 flex-1 flex-col gap-2">
        {/* In a narrow row the when field drops under the title rather than squeezing it. */}
        <div className="flex min-w-0 flex-wrap items-center gap-2">
          <LiveInput
            value={event.title}
            placeholder="What happened"
            aria-label="Event title"
            className={`${FIELD} min-w-0 flex-[1_1_12rem] text-sm font-medium`}
            onChange={(title) => { patchEvent(event.id, { title }); }}
            onKeyDown={blurOnEnterOrEscape}
          />
          <LiveInput
            value={event.whenLabel}
            placeholder="When"
            aria-label="When it happened"
            className={`${FIELD} w-[11rem] min-w-0 max-w-full text-xs text-ink-2`}
            onChange={(whenLabel) => { patchEvent(event.id, { whenLabel }); }}
            onKeyDown={blurOnEnterOrEscape}
          />
        </div>
        {expanded && (
          <>
            <LiveTextarea
              value={event.description}
              rows={2}
              placeholder="What happens, and what it changes."
              aria-label="What happens"
              className={`${FIELD} resize-none text-xs`}
              onChange={(description) => { patchEvent(event.id, { description }); }}
            />
            <EventDetails row={row} />
          </>
        )}
      </div>
      {/* A fixed width lines the badges up from row to row; a narrow row gives that room to the title. */}
      <div className="flex w-[13rem] shrink-0 items-center justify-end gap-1 @max-[34rem]:w-auto">
        {place ? (
          <button
            type="button"
            className={`max-w-[8rem] truncate rounded-full px-2 py-0.5 text-xs ${outOfOrder ? 'bg-status-drafting text-white' : 'border border-line text-ink-2 hover:text-ink-1'}`}
            title={`${place.chapterTitle} — ${place.sceneTitle}`}
            onClick={() => {
              store().selectScene(place.sceneId);
              store().setRail('manuscript');
            }}
          >
            {place.chapterNumber === null ? place.chapterTitle : `Ch ${String(place.chapterNumber)}`}
          </button>
        ) : (
          <span className="shrink-0 rounded-full border border-dashed border-line-strong px-2 py-0.5 text-xs text-ink-3">not written</span>
        )}
        <button
          type="button"
          className="ui-chip-btn"
          aria-expanded={expanded}
          title={expanded ? 'Hide details' : 'Show details'}
          onClick={onToggle}
        >
          {expanded ? 'Less' : 'More'}
        </button>
        <button
          type="button"
          className="ui-icon-btn ui-icon-btn-sm ui-icon-btn-danger"
          title="Delete event"
          aria-label="Delete event"
          onClick={() => { storeWrite(store().removeEvent(event.id), 'delete the event'); }}
        >
          <Trash2 size={14} strokeWidth={2} />
        </button>
      </div>
    </SortableRow>
  );
}
