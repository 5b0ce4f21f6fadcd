import { useState, type KeyboardEvent } from 'react';

import { isDesktopApp } from '../../data/folders/desktop';
import { saveProjectAs } from '../../data/store/projectFileActions';
import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useConfirmReplace } from '../confirmReplace';
import { DialogButtons } from '../../ui/widgets/dialogButtons';
import { LabelledField } from '../../ui/widgets/LabelledField';
import { Modal } from '../../ui/widgets/Modal';

export const DEFAULT_TARGET_WORDS = 90000;

/** Only the digits of what was typed. */
export function digitsOnly(text: string): string {
  return text.replace(/[^0-9]/g, '');
}

/** The target a project is created with: 90000 for an empty or zero field. */
export function targetFromDigits(digits: string): number {
  const value = Number(digits);
  return digits === '' || value === 0 ? DEFAULT_TARGET_WORDS : value;
}

const FIELD =
  'w-full rounded-md border border-line bg-surface-2 px-2 py-1.5 text-sm text-ink-1 placeholder:text-ink-3 focus:border-accent focus:outline-none';

// Creates a project. In the desktop shell the author then chooses its folder;
// cancelling that (or a failed write) takes the new project away again, so no
// half-made project stays behind.
export function NewProjectDialog({ onClose }: { onClose: () => void }) {
  const [title, setTitle] = useState('');
  const [author, setAuthor] = useState('');
  const [target, setTarget] = useState(String(DEFAULT_TARGET_WORDS));
  const [busy, setBusy] = useState(false);
  const confirmReplace = useConfirmReplace();
  const blank = title.trim() === '';

  const create = async () => {
    if (blank || busy) return;
    setBusy(true);
    const store = useProjectStore.getState();
    try {
      const id = await store.newProject(title.trim(), author.trim(), targetFromDigits(target));
      if (isDesktopApp() && !(await saveProjectAs(confirmReplace))) await useProjectStore.getState().removeProject(id);
    } catch (error) {
      useProjectStore.getState().setNotice(`Could not create the project. ${errorText(error)}`);
    } finally {
      setBusy(false);
      onClose();
    }
  };
  const createOnEnter = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    void create();
  };

  return (
    <Modal title="New project" onClose={onClose} wide>
      <div className="flex flex-col gap-3">
        <LabelledField label="Title">
          <input
            autoFocus
            className={FIELD}
            value={title}
            placeholder="The salt road"
            onChange={(e) => { setTitle(e.target.value); }}
            onKeyDown={createOnEnter}
          />
        </LabelledField>
        <LabelledField label="Author">
          <input
            className={FIELD}
            value={author}
            placeholder="Your name, as it should appear on the title page"
            onChange={(e) => { setAuthor(e.target.value); }}
            onKeyDown={createOnEnter}
          />
        </LabelledField>
        <LabelledField label="Word target">
          <input
            className={FIELD}
            inputMode="numeric"
            value={target}
            onChange={(e) => { setTarget(digitsOnly(e.target.value)); }}
          />
        </LabelledField>
        {isDesktopApp() && <p className="text-xs text-ink-3">You will be asked where to create the project folder next.</p>}
      </div>
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-solid" disabled={busy || blank} onClick={() => void create()}>
          {busy ? 'Creating…' : 'Create'}
        </button>
      </DialogButtons>
    </Modal>
  );
}
