import type { InputHTMLAttributes } from 'react';

import { blurOnEnterOrEscape } from '../../ui/widgets';
import { useLiveDraft } from '../../ui/useLiveDraft';

export type LiveFieldProps = {
  value: string;
  onWrite: (text: string) => void;
} & Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onFocus' | 'onBlur' | 'onKeyDown'>;

/** A one-line field written on every keystroke; Enter or Escape ends the edit. */
export function LiveField({ value, onWrite, ...rest }: LiveFieldProps) {
  const draft = useLiveDraft(value, onWrite);
  return (
    <input
      {...rest}
      value={draft.value}
      onChange={(event) => { draft.onChange(event.target.value); }}
      onFocus={draft.onFocus}
      onBlur={draft.onBlur}
      onKeyDown={blurOnEnterOrEscape}
    />
  );
}
