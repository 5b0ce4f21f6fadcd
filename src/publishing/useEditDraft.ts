// A control's own copy of its value while the author works it (a slider, a
// heading template). Each change goes to the store at once, and the store
// writes the project later; anything that replaces the store's value
// meanwhile (a reload read before the write landed) must not move the thumb
// or the text under the author's hand. The draft holds until the control
// loses the focus, and the store's value shows again.

import { useState } from 'react';

export interface EditDraft<T> {
  shown: T;
  change: (value: T) => void;
  release: () => void;
}

export function useEditDraft<T extends string | number>(value: T, onChange: (value: T) => void): EditDraft<T> {
  const [draft, setDraft] = useState<T | undefined>(undefined);
  return {
    shown: draft ?? value,
    change: (next) => {
      setDraft(next);
      onChange(next);
    },
    release: () => { setDraft(undefined); },
  };
}
