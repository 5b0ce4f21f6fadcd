import { Plus } from 'lucide-react';
import { useMemo } from 'react';

import { ENTITY_TYPE_LABELS } from '../data/operations/entityTemplates';
import type { EntityType } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { EntityAvatar } from '../ui/widgets';
import { kindWord } from './entryTexts';
import './storyBible.css';

// The left panel of an entry rail: the entries of one kind, by name, and the
// button that makes a new one.
export function EntityList({ type }: { type: EntityType }) {
  const entities = useProjectStore((s) => s.entities);
  const selectedEntityId = useProjectStore((s) => s.selectedEntityId);
  const ofKind = useMemo(() => entities.filter((e) => e.type === type), [entities, type]);

  return (
    <nav aria-label={ENTITY_TYPE_LABELS[type].plural} className="flex h-full flex-col gap-2 p-3">
      <h2 className="text-sm font-medium text-ink-1">{ENTITY_TYPE_LABELS[type].plural}</h2>
      <ul className="flex min-h-0 flex-1 flex-col gap-0.5 overflow-y-auto">
        {ofKind.map((entity) => {
          const selected = entity.id === selectedEntityId;
          return (
            <li key={entity.id}>
              <button
                type="button"
                aria-current={selected ? 'true' : undefined}
                className={`flex w-full min-w-0 items-center gap-2 rounded-md px-2 py-1.5 text-left text-sm ${selected ? 'bg-surface-2 text-ink-1' : 'text-ink-2 hover:bg-surface-2/60'}`}
                onClick={() => { actions().selectEntity(entity.id); }}
              >
                <EntityAvatar entity={entity} />
                <span className="min-w-0 truncate">{entity.name}</span>
              </button>
            </li>
          );
        })}
      </ul>
      {ofKind.length === 0 && <p className="text-sm italic text-ink-3">Nothing here yet.</p>}
      <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={() => void queueWrite(type, () => actions().addEntity(type))}>
        <Plus size={14} strokeWidth={2} />
        New {kindWord(type)}
      </button>
    </nav>
  );
}
