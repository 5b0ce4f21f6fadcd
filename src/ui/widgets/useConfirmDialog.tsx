import { useCallback, useState, type ReactElement } from 'react';

import { DialogButtons } from './dialogButtons';
import { Modal } from './Modal';

interface ConfirmRequest {
  title: string;
  body: string;
  resolve: (answer: boolean) => void;
}

export interface ConfirmDialog {
  ask: (title: string, body?: string) => Promise<boolean>;
  /** The element to place in the caller's tree; null while closed. */
  dialog: ReactElement | null;
}

// A yes-or-no question answered through a promise. The focus starts on
// "Confirm", so Enter confirms; Enter on "Cancel" cancels. Nothing listens for
// Enter elsewhere, so a key typed into a field behind the dialog never
// answers it.
export function useConfirmDialog(): ConfirmDialog {
  const [request, setRequest] = useState<ConfirmRequest | undefined>();

  const ask = useCallback(
    (title: string, body = '') =>
      new Promise<boolean>((resolve) => {
        setRequest((previous) => {
          // A question asked over an open one answers the old one "no".
          previous?.resolve(false);
          return { title, body, resolve };
        });
      }),
    [],
  );

  const answer = (value: boolean) => {
    request?.resolve(value);
    setRequest(undefined);
  };

  const dialog = request ? (
    <Modal title={request.title} onClose={() => { answer(false); }} dismissOnBackdrop>
      {request.body !== '' && <p className="text-xs leading-relaxed text-ink-2">{request.body}</p>}
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={() => { answer(false); }}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-solid" autoFocus onClick={() => { answer(true); }}>
          Confirm
        </button>
      </DialogButtons>
    </Modal>
  ) : null;

  return { ask, dialog };
}
