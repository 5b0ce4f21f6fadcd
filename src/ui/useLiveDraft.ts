// A field that writes through the store on every keystroke keeps what was
// typed as its own draft while it has the focus: each write reloads the
// project, and a reload that finishes after the next keystroke would
// otherwise put back an older value under the caret.

import { useState } from 'react';

export function useLiveDraft(stored: string, write: (text: string) => void) {
  const [draft, setDraft] = useState<string | undefined>(undefined);
  return {
    value: draft ?? stored,
    onChange: (text: string) => {
      setDraft(text);
      write(text);
    },
    onFocus: () => { setDraft(stored); },
    onBlur: () => { setDraft(undefined); },
  };
}
