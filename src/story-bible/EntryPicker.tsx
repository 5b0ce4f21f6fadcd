import { Plus, Search } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';

import { ENTITY_TYPE_LABELS } from '../data/operations/entityTemplates';
import type { Entity, EntityType } from '../data/records/records';
import { mentionCandidates } from '../data/operations/selectors';
import { useProjectStore } from '../data/store/useProjectStore';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { ENTITY_TYPES } from '../ui/theme/entityColors';
import { EntityAvatar } from '../ui/widgets';

/** The inspector tab of an entry. */
export function entityTab(entity: Pick<Entity, 'id' | 'name'>) {
  return { id: `entity:${entity.id}`, label: entity.name, kind: 'entity' as const, entityId: entity.id };
}

// "Open an entry": finds an entry by name or alias and opens its inspector
// tab, or creates one under the typed name.
export function EntryPicker() {
  const entities = useProjectStore((s) => s.entities);
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const rootRef = useRef<HTMLDivElement>(null);
  const candidates = useMemo(() => mentionCandidates(entities, query), [entities, query]);
  const wanted = query.trim();

  useEffect(() => {
    if (!open) return;
    const onMouseDown = (event: MouseEvent) => {
      if (event.target instanceof Node && !rootRef.current?.contains(event.target)) setOpen(false);
    };
    window.addEventListener('mousedown', onMouseDown);
    return () => {
      window.removeEventListener('mousedown', onMouseDown);
    };
  }, [open]);

  const done = () => {
    setOpen(false);
    setQuery('');
  };
  const openEntry = (entity: Entity) => {
    actions().openTab(entityTab(entity));
    done();
  };
  // Made under the typed name at once, so undoing "new entry" removes it whole.
  const create = (type: EntityType) =>
    queueWrite(type, async () => {
      await actions().addEntity(type, wanted);
      const id = useProjectStore.getState().selectedEntityId;
      if (id === undefined) return;
      actions().openTab(entityTab({ id, name: wanted }));
      done();
    });

  return (
    <div ref={rootRef} className="relative">
      <button
        type="button"
        className="ui-icon-btn ui-icon-btn-sm"
        aria-label="Open an entry"
        title="Open an entry"
        aria-expanded={open}
        onClick={() => { setOpen(!open); }}
      >
        <Plus size={15} strokeWidth={2} />
      </button>
      {open && (
        <div className="absolute right-0 top-full z-40 mt-1 flex w-[18rem] flex-col gap-2 rounded-lg border border-line-strong bg-raised p-2 shadow-2xl">
          <div className="flex items-center gap-2 rounded-md bg-surface-2 px-2">
            <Search size={14} strokeWidth={2} className="text-ink-3" />
            <input
              autoFocus
              type="search"
              aria-label="Find or create"
              placeholder="Find or create"
              value={query}
              className="min-w-0 flex-1 bg-transparent py-1.5 text-sm text-ink-1 placeholder:text-ink-3 focus:outline-none"
              onChange={(event) => { setQuery(event.target.value); }}
              onKeyDown={(event) => {
                if (event.key === 'Escape') {
                  event.preventDefault();
                  setOpen(false);
                } else if (event.key === 'Enter' && candidates[0]) {
                  event.preventDefault();
                  openEntry(candidates[0].entity);
                }
              }}
            />
          </div>
          <ul className="flex max-h-[16rem] flex-col overflow-y-auto">
            {candidates.map(({ entity, label }) => (
              <li key={entity.id}>
                <button type="button" className="flex w-full min-w-0 items-center gap-2 rounded-md px-2 py-1 text-left text-sm text-ink-1 hover:bg-surface-2" onClick={() => { openEntry(entity); }}>
                  <EntityAvatar entity={entity} className="h-[1.5rem] w-[1.5rem]" />
                  <span className="min-w-0 truncate">{entity.name}</span>
                  {label !== entity.name && <span className="shrink-0 text-xs text-ink-3">{label}</span>}
                </button>
              </li>
            ))}
          </ul>
          {candidates.length === 0 && wanted !== '' && (
            <div className="flex flex-col gap-2 px-1">
              <p className="text-xs text-ink-2">Nothing called “{wanted}”. Create one:</p>
              <div className="flex flex-wrap gap-1">
                {ENTITY_TYPES.map((type) => (
                  <button key={type} type="button" className="entity-tint rounded-full px-2 py-0.5 text-xs" data-entity-type={type} onClick={() => void create(type)}>
                    {ENTITY_TYPE_LABELS[type].singular}
                  </button>
                ))}
              </div>
            </div>
          )}
          {candidates.length === 0 && wanted === '' && <p className="px-1 text-xs italic text-ink-3">No entries yet.</p>}
        </div>
      )}
    </div>
  );
}
