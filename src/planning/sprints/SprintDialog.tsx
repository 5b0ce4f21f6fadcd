import { useState } from 'react';

import { DialogButtons, Modal } from '../../ui/widgets';
import { store } from '../storeWrite';
import { DEFAULT_PRESET, SPRINT_PRESET_MINUTES, digitsOnly, sprintLength } from './sprintProgress';
import { FIELD_INPUT as INPUT } from '../fieldClass';


/** Starts a writing sprint: its length and, if wanted, a word goal. */
export function SprintDialog({ onClose }: { onClose: () => void }) {
  const [preset, setPreset] = useState(DEFAULT_PRESET);
  const [custom, setCustom] = useState('');
  const [goal, setGoal] = useState('');
  const minutes = sprintLength(custom, preset);

  const start = () => {
    if (minutes === undefined) return;
    const words = Number(goal);
    store().startSprint(minutes, words > 0 ? words : undefined);
    onClose();
  };

  return (
    <Modal title="Writing sprint" onClose={onClose} wide>
      <div className="flex flex-col gap-3">
        <div className="flex flex-col gap-1">
          <span className="text-xs text-ink-3">How long</span>
          <div className="flex items-center gap-1.5">
            {SPRINT_PRESET_MINUTES.map((m) => (
              <button
                key={m}
                type="button"
                aria-pressed={m === preset && custom === ''}
                className={`ui-btn ${m === preset && custom === '' ? 'ui-btn-solid' : 'ui-btn-outline'}`}
                onClick={() => {
                  setPreset(m);
                  setCustom('');
                }}
              >
                {m}
              </button>
            ))}
            <input
              className={`${INPUT} w-16`}
              inputMode="numeric"
              placeholder="…"
              aria-label="Custom length in minutes"
              value={custom}
              onChange={(e) => { setCustom(digitsOnly(e.target.value)); }}
            />
          </div>
        </div>
        <label className="flex flex-col gap-1">
          <span className="text-xs text-ink-3">Word goal, if you want one</span>
          <input
            className={INPUT}
            inputMode="numeric"
            placeholder="Optional"
            aria-label="Word goal"
            value={goal}
            onChange={(e) => { setGoal(digitsOnly(e.target.value)); }}
          />
        </label>
      </div>
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={onClose}>Cancel</button>
        <button type="button" className="ui-btn ui-btn-solid" disabled={minutes === undefined} onClick={start}>Start</button>
      </DialogButtons>
    </Modal>
  );
}
