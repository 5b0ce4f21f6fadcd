import { useState, type FocusEvent, type InputHTMLAttributes, type TextareaHTMLAttributes } from 'react';

// Fields that write every keystroke through the store. Each write reloads
// the project, and a reload may arrive after further keys were typed; while
// the field is being edited it shows its own draft, so a late reload never
// takes characters back. Once the field is left, the stored text shows again.

interface LiveProps<E> {
  value: string;
  onChange: (text: string) => void;
  onBlur?: (event: FocusEvent<E>) => void;
}

type Omitted = 'value' | 'onChange' | 'onBlur' | 'defaultValue';

function useLiveDraft<E>({ value, onChange, onBlur }: LiveProps<E>) {
  const [draft, setDraft] = useState<string | undefined>();
  return {
    value: draft ?? value,
    onChange: (event: { target: { value: string } }) => {
      setDraft(event.target.value);
      onChange(event.target.value);
    },
    onBlur: (event: FocusEvent<E>) => {
      setDraft(undefined);
      onBlur?.(event);
    },
  };
}

export function LiveInput({ value, onChange, onBlur, ...rest }: LiveProps<HTMLInputElement> & Omit<InputHTMLAttributes<HTMLInputElement>, Omitted>) {
  const live = useLiveDraft({ value, onChange, ...(onBlur ? { onBlur } : {}) });
  return <input type="text" {...rest} {...live} />;
}

export function LiveTextarea({ value, onChange, onBlur, ...rest }: LiveProps<HTMLTextAreaElement> & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, Omitted>) {
  const live = useLiveDraft({ value, onChange, ...(onBlur ? { onBlur } : {}) });
  return <textarea {...rest} {...live} />;
}
