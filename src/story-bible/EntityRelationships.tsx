import { Pencil, Plus, X } from 'lucide-react';
import { useMemo } from 'react';

import type { Entity } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { relationshipsOf, type RelationshipRef } from './relationships';

export interface EntityRelationshipsProps {
  entity: Entity;
  /** Opens the relationship dialog: for an existing line, or for a new one. */
  onEdit: (existing: RelationshipRef | undefined) => void;
}

// The entry's relationships, its own and those others hold with it, each
// edited and removed on the record of the entry that holds it.
export function EntityRelationships({ entity, onEdit }: EntityRelationshipsProps) {
  const entities = useProjectStore((s) => s.entities);
  const lines = useMemo(() => relationshipsOf(entities, entity.id), [entities, entity.id]);
  const alone = !entities.some((e) => e.id !== entity.id);

  return (
    <section aria-label="Relationships" className="flex flex-col gap-2">
      <h2 className="border-b border-line pb-1 text-xs font-medium uppercase tracking-wide text-ink-3">Relationships</h2>
      {lines.length === 0 && <p className="text-sm italic text-ink-3">Nobody yet.</p>}
      <ul className="flex flex-col gap-1">
        {lines.map((line) => (
          <li key={`${line.ownerId}/${line.id}`} className="story-row flex flex-col">
            <div className="flex min-w-0 items-center gap-2">
              <span className="min-w-0 truncate text-sm text-accent">{line.otherName}</span>
              <span className="story-chip">{line.label !== '' ? line.label : 'related'}</span>
              <span className="flex-1" />
              <button
                type="button"
                className="story-reveal ui-icon-btn ui-icon-btn-sm"
                aria-label="Edit relationship"
                title="Edit relationship"
                onClick={() => { onEdit({ ownerId: line.ownerId, id: line.id }); }}
              >
                <Pencil size={13} strokeWidth={2} />
              </button>
              <button
                type="button"
                className="story-reveal ui-icon-btn ui-icon-btn-sm"
                aria-label="Remove relationship"
                title="Remove relationship"
                onClick={() => void queueWrite(line.ownerId, () => actions().removeRelation(line.ownerId, line.id))}
              >
                <X size={13} strokeWidth={2} />
              </button>
            </div>
            {line.note !== '' && <p className="text-xs text-ink-3">{line.note}</p>}
          </li>
        ))}
      </ul>
      <button type="button" className="ui-btn self-start" disabled={alone} onClick={() => { onEdit(undefined); }}>
        <Plus size={14} strokeWidth={2} />
        {alone ? 'Create another entry first' : 'Add relationship'}
      </button>
    </section>
  );
}
