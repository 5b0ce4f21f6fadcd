import type { ChangeEvent, InputHTMLAttributes, TextareaHTMLAttributes } from 'react';

import { useLiveDraft } from '../ui/useLiveDraft';

// Fields that write every keystroke through the store, keeping their own
// draft while edited so that a late reload never takes characters back.

type Omitted = 'value' | 'onChange' | 'onBlur' | 'onFocus' | 'defaultValue';

interface LiveProps {
  value: string;
  onChange: (text: string) => void;
}

/** The value and handlers a live field puts on its element. */
function useLiveProps<E extends HTMLInputElement | HTMLTextAreaElement>(value: string, onChange: (text: string) => void) {
  const draft = useLiveDraft(value, onChange);
  return {
    value: draft.value,
    onChange: (event: ChangeEvent<E>) => { draft.onChange(event.target.value); },
    onFocus: draft.onFocus,
    onBlur: draft.onBlur,
  };
}

export function LiveInput({ value, onChange, ...rest }: LiveProps & Omit<InputHTMLAttributes<HTMLInputElement>, Omitted>) {
  return <input type="text" {...rest} {...useLiveProps<HTMLInputElement>(value, onChange)} />;
}

export function LiveTextarea({ value, onChange, ...rest }: LiveProps & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, Omitted>) {
  return <textarea {...rest} {...useLiveProps<HTMLTextAreaElement>(value, onChange)} />;
}
