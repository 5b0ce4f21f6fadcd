import { Plus, X } from 'lucide-react';
import { useMemo } from 'react';

import { allScenes } from '../../data/operations/selectors';
import { useProjectStore } from '../../data/store/useProjectStore';
import { store, storeWrite } from '../storeWrite';
import { patchEvent } from './patchEvent';
import type { TimelineRow } from './timelineRows';

/** The expanded part of an event: its scene, its entries and "Insert after". */
export function EventDetails({ row }: { row: TimelineRow }) {
  const { event } = row;
  const manuscript = useProjectStore((s) => s.manuscript);
  const entities = useProjectStore((s) => s.entities);
  const scenes = useMemo(() => allScenes(manuscript), [manuscript]);
  const unlinked = entities.filter((e) => !event.entityIds.includes(e.id));

  return (
    <div className="flex flex-wrap items-center gap-2">
      <select
        className="ui-select w-[14rem]"
        aria-label="Scene that depicts this"
        value={row.place?.sceneId ?? ''}
        onChange={(e) => { patchEvent(event.id, { sceneId: e.target.value === '' ? undefined : e.target.value }); }}
      >
        <option value="">Not written</option>
        {scenes.map((s) => (
          <option key={s.id} value={s.id}>{s.title}</option>
        ))}
      </select>
      {row.entities.map((entity) => (
        <span key={entity.id} className="entity-tint inline-flex items-center gap-1 rounded-full px-2 py-0.5 text-xs" data-entity-type={entity.type}>
          {entity.name}
          <button
            type="button"
            className="rounded-full opacity-70 hover:opacity-100"
            aria-label={`Remove ${entity.name}`}
            onClick={() => { patchEvent(event.id, { entityIds: event.entityIds.filter((id) => id !== entity.id) }); }}
          >
            <X size={12} strokeWidth={2} />
          </button>
        </span>
      ))}
      <select
        className="ui-select ui-select-quiet w-[14rem]"
        aria-label="Add someone or somewhere"
        value=""
        onChange={(e) => {
          if (e.target.value !== '') patchEvent(event.id, { entityIds: [...event.entityIds, e.target.value] });
        }}
      >
        <option value="">Who and where…</option>
        {unlinked.map((entity) => (
          <option key={entity.id} value={entity.id}>{entity.name}</option>
        ))}
      </select>
      <button
        type="button"
        className="ui-btn ui-btn-outline ml-auto"
        title="Add an event after this one"
        onClick={() => { storeWrite(store().addEvent({}, event.id), 'add an event'); }}
      >
        <Plus size={14} strokeWidth={2} /> Insert after
      </button>
    </div>
  );
}
