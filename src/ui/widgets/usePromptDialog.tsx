import { useCallback, useState, type ReactElement } from 'react';

import { DialogButtons } from './dialogButtons';
import { Modal } from './Modal';

export interface PromptOptions {
  placeholder?: string;
  initial?: string;
}

interface PromptRequest {
  title: string;
  placeholder: string;
  resolve: (answer: string | null) => void;
}

export interface PromptDialog {
  ask: (title: string, options?: PromptOptions) => Promise<string | null>;
  /** The element to place in the caller's tree; null while closed. */
  dialog: ReactElement | null;
}

/** The text as the prompt answers it: trimmed, or null when nothing is left. */
export function promptAnswer(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === '' ? null : trimmed;
}

// A one-line question answered through a promise: the trimmed text, or null
// for an empty text and for every way of leaving without saving.
export function usePromptDialog(): PromptDialog {
  const [request, setRequest] = useState<PromptRequest | undefined>();
  const [text, setText] = useState('');

  const ask = useCallback(
    (title: string, { placeholder = '', initial = '' }: PromptOptions = {}) =>
      new Promise<string | null>((resolve) => {
        setRequest((previous) => {
          previous?.resolve(null);
          return { title, placeholder, resolve };
        });
        setText(initial);
      }),
    [],
  );

  const answer = (value: string | null) => {
    request?.resolve(value);
    setRequest(undefined);
  };

  const dialog = request ? (
    <Modal title={request.title} onClose={() => { answer(null); }} dismissOnBackdrop>
      <input
        type="text"
        autoFocus
        value={text}
        placeholder={request.placeholder}
        aria-label={request.title}
        className="w-full rounded-md border border-line bg-surface-2 px-2 py-1.5 text-sm text-ink-1 placeholder:text-ink-3 focus:border-accent focus:outline-none"
        onChange={(event) => { setText(event.target.value); }}
        onKeyDown={(event) => {
          if (event.key !== 'Enter') return;
          event.preventDefault();
          answer(promptAnswer(text));
        }}
      />
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={() => { answer(null); }}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-solid" onClick={() => { answer(promptAnswer(text)); }}>
          Save
        </button>
      </DialogButtons>
    </Modal>
  ) : null;

  return { ask, dialog };
}
