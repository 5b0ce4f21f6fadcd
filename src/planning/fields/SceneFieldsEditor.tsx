import { Trash2 } from 'lucide-react';
import { useState } from 'react';

import type { FieldDefChange } from '../../data/operations/sceneFieldWrites';
import type { SceneFieldDef, SceneFieldType } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { blurOnEnterOrEscape, useConfirmDialog } from '../../ui/widgets';
import { store, storeWrite } from '../storeWrite';
import { FIELD_TYPES } from './AddFieldDialog';
import { FIELD_INPUT as INPUT } from '../fieldClass';

const NO_FIELDS: never[] = [];

function typeWord(type: SceneFieldType): string {
  return type === 'checkbox' ? 'a tick box' : type;
}

/** Only what this edit changes is written, over the definition as stored then. */
function change(id: string, edit: FieldDefChange): Promise<void> {
  const write = store().changeSceneFieldDef(id, edit);
  storeWrite(write, 'change the field');
  return write.catch(() => undefined);
}

/** The project's scene fields: renamed, retyped, their choices edited, or removed. */
export function SceneFieldsEditor() {
  const defs = useProjectStore((s) => s.manuscript?.project.sceneFields) ?? NO_FIELDS;
  const confirm = useConfirmDialog();
  // What is being typed, by field id, until the field is left.
  const [names, setNames] = useState<Readonly<Record<string, string>>>({});
  const [choices, setChoices] = useState<Readonly<Record<string, string>>>({});
  // Dropped once written, unless the author has typed on since.
  const drop = (setter: typeof setNames, id: string, written: string) => {
    setter((all) => (all[id] === written ? Object.fromEntries(Object.entries(all).filter(([key]) => key !== id)) : all));
  };

  const retype = async (def: SceneFieldDef, type: SceneFieldType) => {
    const asked = await confirm.ask(`Change “${names[def.id] ?? def.label}” to ${typeWord(type)}?`, 'The values scenes already hold for it may stop making sense.');
    if (asked) void change(def.id, { type });
  };
  const remove = async (def: SceneFieldDef) => {
    if (await confirm.ask(`Delete “${def.label}”?`, 'The values every scene holds for it will be removed too.')) {
      storeWrite(store().removeSceneFieldDef(def.id), 'delete the field');
    }
  };

  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-sm font-medium text-ink-1">Scene fields</h3>
      {defs.length === 0 && <p className="text-xs text-ink-3">None yet. Add one from the scene panel, where you can fill it in as you make it.</p>}
      {defs.map((def) => (
        <div key={def.id} className="flex flex-col gap-2 rounded-lg border border-line p-2">
          <div className="flex items-center gap-1.5">
            <input
              className={`${INPUT} min-w-0 flex-1`}
              aria-label="Field name"
              value={names[def.id] ?? def.label}
              onChange={(e) => { setNames((all) => ({ ...all, [def.id]: e.target.value })); }}
              onBlur={(e) => {
                // The typed name stays shown until the stored one has caught up.
                const typed = e.target.value;
                void change(def.id, { label: typed }).then(() => { drop(setNames, def.id, typed); });
              }}
              onKeyDown={blurOnEnterOrEscape}
            />
            <select className="ui-select w-[7rem]" aria-label="Field type" value={def.type} onChange={(e) => void retype(def, e.target.value as SceneFieldType)}>
              {FIELD_TYPES.map(({ type, label }) => (
                <option key={type} value={type}>{label}</option>
              ))}
            </select>
            <button type="button" className="ui-icon-btn ui-icon-btn-sm ui-icon-btn-danger" aria-label={`Delete ${def.label}`} title={`Delete ${def.label}`} onClick={() => void remove(def)}>
              <Trash2 size={14} strokeWidth={2} />
            </button>
          </div>
          {def.type === 'list' && (
            <label className="flex flex-col gap-1">
              <span className="text-xs text-ink-3">Choices, one per line</span>
              <textarea
                className={`${INPUT} resize-none`}
                rows={3}
                placeholder={'A plot\nB plot'}
                value={choices[def.id] ?? (def.options ?? []).join('\n')}
                onChange={(e) => { setChoices((all) => ({ ...all, [def.id]: e.target.value })); }}
                onBlur={(e) => {
                  const typed = e.target.value;
                  void change(def.id, { options: typed.split('\n') }).then(() => { drop(setChoices, def.id, typed); });
                }}
              />
            </label>
          )}
        </div>
      ))}
      {defs.length > 0 && (
        <p className="text-xs text-ink-3">Add a field from the scene panel. Here is where you rename one, curate a list&apos;s choices, or remove it.</p>
      )}
      {confirm.dialog}
    </section>
  );
}
