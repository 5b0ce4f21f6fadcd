import type { FocusEvent, InputHTMLAttributes, TextareaHTMLAttributes } from 'react';

import { useDebouncedCommit } from './useDebouncedCommit';

interface CommitProps<E> {
  value: string;
  onCommit: (text: string) => void;
  onBlur?: (event: FocusEvent<E>) => void;
}

export type CommitInputProps = CommitProps<HTMLInputElement> &
  Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'defaultValue'>;

export type CommitTextareaProps = CommitProps<HTMLTextAreaElement> &
  Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'value' | 'onChange' | 'onBlur' | 'defaultValue'>;

// A text input whose edits reach the store 300 ms after the last keystroke,
// and at once when it loses the focus.
export function CommitInput({ value, onCommit, onBlur, type = 'text', ...rest }: CommitInputProps) {
  const { draft, onChange, flush } = useDebouncedCommit(value, onCommit);
  return (
    <input
      {...rest}
      type={type}
      value={draft}
      onChange={(event) => { onChange(event.target.value); }}
      onBlur={(event) => {
        flush();
        onBlur?.(event);
      }}
    />
  );
}

export function CommitTextarea({ value, onCommit, onBlur, ...rest }: CommitTextareaProps) {
  const { draft, onChange, flush } = useDebouncedCommit(value, onCommit);
  return (
    <textarea
      {...rest}
      value={draft}
      onChange={(event) => { onChange(event.target.value); }}
      onBlur={(event) => {
        flush();
        onBlur?.(event);
      }}
    />
  );
}
