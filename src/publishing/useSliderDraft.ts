// A slider's own copy of its value while the author works it. Each move goes
// to the store at once, and the store writes the project later; anything
// that replaces the store's value meanwhile (a reload read before the write
// landed) must not move the thumb under the author's hand. The draft holds
// until the slider loses the focus, and the store's value shows again.

import { useState } from 'react';

export interface SliderDraft {
  shown: number;
  change: (value: number) => void;
  release: () => void;
}

export function useSliderDraft(value: number, onChange: (value: number) => void): SliderDraft {
  const [draft, setDraft] = useState<number | undefined>(undefined);
  return {
    shown: draft ?? value,
    change: (next) => {
      setDraft(next);
      onChange(next);
    },
    release: () => { setDraft(undefined); },
  };
}
