import type { FocusEvent, InputHTMLAttributes, TextareaHTMLAttributes } from 'react';

import { useLiveDraft } from '../workspace/inspector/useLiveDraft';

// Fields that write every keystroke through the store, keeping their own
// draft while edited so that a late reload never takes characters back.

interface LiveProps<E> {
  value: string;
  onChange: (text: string) => void;
  onBlur?: (event: FocusEvent<E>) => void;
}

type Omitted = 'value' | 'onChange' | 'onBlur' | 'onFocus' | 'defaultValue';

export function LiveInput({ value, onChange, onBlur, ...rest }: LiveProps<HTMLInputElement> & Omit<InputHTMLAttributes<HTMLInputElement>, Omitted>) {
  const draft = useLiveDraft(value, onChange);
  return (
    <input
      type="text"
      {...rest}
      value={draft.value}
      onChange={(event) => { draft.onChange(event.target.value); }}
      onFocus={draft.onFocus}
      onBlur={(event) => {
        draft.onBlur();
        onBlur?.(event);
      }}
    />
  );
}

export function LiveTextarea({ value, onChange, onBlur, ...rest }: LiveProps<HTMLTextAreaElement> & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, Omitted>) {
  const draft = useLiveDraft(value, onChange);
  return (
    <textarea
      {...rest}
      value={draft.value}
      onChange={(event) => { draft.onChange(event.target.value); }}
      onFocus={draft.onFocus}
      onBlur={(event) => {
        draft.onBlur();
        onBlur?.(event);
      }}
    />
  );
}
