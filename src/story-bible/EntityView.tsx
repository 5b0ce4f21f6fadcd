import { findById } from '../data/operations/selectors';
import type { EntityType } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { EntityPage } from './EntityPage';
import { kindWord } from './entryTexts';
import './storyBible.css';

// The centre of an entry rail: the selected entry's page when it is of this
// kind, else a hint. One selection serves all five rails.
export function EntityView({ type }: { type: EntityType }) {
  const entities = useProjectStore((s) => s.entities);
  const selectedEntityId = useProjectStore((s) => s.selectedEntityId);
  const entity = findById(entities, selectedEntityId);
  return (
    <div className="h-full overflow-y-auto bg-surface-1 text-ink-1">
      {entity?.type === type ? (
        <EntityPage key={entity.id} entity={entity} />
      ) : (
        <p className="p-8 text-sm text-ink-3">Select a {kindWord(type)} on the left, or create one.</p>
      )}
    </div>
  );
}
