import { useState, type KeyboardEvent } from 'react';

import type { SceneFieldDef, SceneFieldType } from '../../data/records/records';
import { DialogButtons, Modal } from '../../ui/widgets';
import { FIELD_INPUT } from '../fieldClass';
import { newFieldDef, type FieldDraft } from './newFieldDef';

const INPUT = `${FIELD_INPUT} w-full`;

export interface AddFieldDialogProps {
  onClose: () => void;
  onCreate: (def: SceneFieldDef, value: string) => void;
}

export const FIELD_TYPES: readonly { type: SceneFieldType; label: string }[] = [
  { type: 'text', label: 'Text' },
  { type: 'list', label: 'List' },
  { type: 'checkbox', label: 'Tick box' },
];

/** Makes a scene field and fills in its first value for the scene at hand. */
export function AddFieldDialog({ onClose, onCreate }: AddFieldDialogProps) {
  const [draft, setDraft] = useState<FieldDraft>({ name: '', type: 'text', text: '', choices: '', ticked: false });
  const [error, setError] = useState<string | undefined>();
  const change = (patch: Partial<FieldDraft>) => { setDraft((d) => ({ ...d, ...patch })); };

  const create = () => {
    const made = newFieldDef(draft);
    if ('error' in made) {
      setError(made.error);
      return;
    }
    onCreate(made.def, made.value);
    onClose();
  };
  const createOnEnter = (event: KeyboardEvent) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    create();
  };

  return (
    <Modal title="Add a field" onClose={onClose} wide>
      <div className="flex flex-col gap-3">
        <label className="flex flex-col gap-1">
          <span className="text-xs text-ink-3">Name</span>
          <input
            className={INPUT}
            autoFocus
            placeholder="Story day"
            value={draft.name}
            onChange={(e) => {
              change({ name: e.target.value });
              setError(undefined);
            }}
            onKeyDown={createOnEnter}
          />
        </label>
        <div className="flex flex-col gap-1">
          <span className="text-xs text-ink-3">Type</span>
          <div className="flex gap-1" role="group" aria-label="Type">
            {FIELD_TYPES.map(({ type, label }) => (
              <button
                key={type}
                type="button"
                aria-pressed={draft.type === type}
                className={`ui-btn flex-1 justify-center ${draft.type === type ? 'ui-btn-solid' : 'ui-btn-outline'}`}
                onClick={() => { change({ type }); }}
              >
                {label}
              </button>
            ))}
          </div>
        </div>
        <ValueArea draft={draft} change={change} onEnter={createOnEnter} />
        {error !== undefined && <p className="text-xs text-danger">{error}</p>}
        <p className="text-xs text-ink-3">Fields are shared by every scene. Change the type or remove a field in project settings.</p>
      </div>
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={onClose}>Cancel</button>
        <button type="button" className="ui-btn ui-btn-solid" onClick={create}>Add field</button>
      </DialogButtons>
    </Modal>
  );
}

function ValueArea({ draft, change, onEnter }: { draft: FieldDraft; change: (p: Partial<FieldDraft>) => void; onEnter: (e: KeyboardEvent) => void }) {
  if (draft.type === 'list') {
    return (
      <div className="flex flex-col gap-1">
        <span className="text-xs text-ink-3">Choices, one per line</span>
        <textarea
          className={`${INPUT} resize-none`}
          rows={3}
          aria-label="Choices for this field"
          placeholder={'B plot\nA plot'}
          value={draft.choices}
          onChange={(e) => { change({ choices: e.target.value }); }}
        />
        <p className="text-xs text-ink-3">The first is used for this scene. Later scenes pick from these and from anything else you use.</p>
      </div>
    );
  }
  if (draft.type === 'checkbox') {
    return (
      <div className="flex flex-col gap-1">
        <span className="text-xs text-ink-3">Value for this scene</span>
        <label className="flex items-center gap-2 text-sm text-ink-1">
          <input type="checkbox" checked={draft.ticked} onChange={(e) => { change({ ticked: e.target.checked }); }} />
          {draft.name.trim() || 'Ticked'}
        </label>
      </div>
    );
  }
  return (
    <label className="flex flex-col gap-1">
      <span className="text-xs text-ink-3">Value for this scene</span>
      <input
        className={INPUT}
        aria-label="Value for this scene"
        placeholder="Day 3"
        value={draft.text}
        onChange={(e) => { change({ text: e.target.value }); }}
        onKeyDown={onEnter}
      />
    </label>
  );
}
