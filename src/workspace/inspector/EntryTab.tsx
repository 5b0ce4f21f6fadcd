// An entry's tab, opened from a mention: who or what it is, read only.

import { useProjectStore } from '../../data/store/useProjectStore';
import { EntityAvatar } from '../widgets';

export function EntryTab({ entityId }: { entityId: string | undefined }) {
  const entity = useProjectStore((s) => s.entities.find((e) => e.id === entityId));
  if (!entity) return <p className="text-xs text-ink-3">This entry no longer exists.</p>;
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center gap-2">
        <EntityAvatar entity={entity} />
        <div className="min-w-0">
          <h2 className="break-words text-sm font-medium text-ink-1">{entity.name}</h2>
          <p className="text-xs text-ink-3">{entity.role || entity.type}</p>
        </div>
      </div>
      {entity.aliases.length > 0 && <p className="text-xs text-ink-2">Also called {entity.aliases.join(', ')}</p>}
      {entity.summary !== '' && <p className="whitespace-pre-wrap text-sm text-ink-1">{entity.summary}</p>}
      {entity.fields
        .filter((f) => f.value.trim() !== '')
        .map((f) => (
          <div key={f.id}>
            <h3 className="text-xs text-ink-3">{f.label}</h3>
            <p className="whitespace-pre-wrap text-sm text-ink-1">{f.value}</p>
          </div>
        ))}
    </div>
  );
}
