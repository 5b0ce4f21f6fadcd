import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';

import type { Scene } from '../../data/records/records';
import { allScenes } from '../../data/operations/selectors';
import { useProjectStore } from '../../data/store/useProjectStore';
import { store, storeWrite } from '../storeWrite';
import { AddFieldDialog } from './AddFieldDialog';
import { SceneFieldInput } from './SceneFieldInput';

const NO_FIELDS: never[] = [];

/** The selected scene's own fields in the inspector, and the way to add one. */
export function SceneFieldsSection({ scene }: { scene: Scene }) {
  const manuscript = useProjectStore((s) => s.manuscript);
  const defs = manuscript?.project.sceneFields ?? NO_FIELDS;
  const scenes = useMemo(() => allScenes(manuscript), [manuscript]);
  const [adding, setAdding] = useState(false);
  const setValue = (fieldId: string, value: string) => {
    storeWrite(store().setSceneField(scene.id, fieldId, value), 'change the scene field');
  };

  return (
    <div className="flex flex-col gap-2">
      {defs.length === 0 && (
        <p className="text-xs leading-relaxed text-ink-3">
          Your own columns for scenes — a story day, a plot thread, whether it has been read aloud. The outline can sort
          and filter by them.
        </p>
      )}
      {defs.map((field) => (
        <SceneFieldInput key={field.id} field={field} scene={scene} scenes={scenes} onChange={(value) => { setValue(field.id, value); }} />
      ))}
      <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={() => { setAdding(true); }}>
        <Plus size={14} strokeWidth={2} /> Add a field
      </button>
      {adding && (
        <AddFieldDialog
          onClose={() => { setAdding(false); }}
          onCreate={(def, value) => {
            // The value needs the definition stored first, so the two writes run in turn.
            const create = async () => {
              await store().saveSceneFieldDef(def);
              if (value !== '') await store().setSceneField(scene.id, def.id, value);
            };
            storeWrite(create(), 'add the field');
          }}
        />
      )}
    </div>
  );
}
