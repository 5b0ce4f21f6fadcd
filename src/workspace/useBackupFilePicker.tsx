import { useRef, type ReactElement } from 'react';

import { importProjectText, type ConfirmOpen } from '../data/store/projectFileActions';
import { reportError } from './errors/reportError';

// Outside the desktop shell a project comes in as a backup file the browser
// reads: `open` shows the file chooser, `input` is the hidden element to
// place in the tree. The input is cleared after each choice, so the same
// file can be chosen again.
export function useBackupFilePicker(confirmOpen: ConfirmOpen): { open: () => void; input: ReactElement } {
  const ref = useRef<HTMLInputElement>(null);
  const input = (
    <input
      ref={ref}
      type="file"
      accept="application/json,.json"
      className="hidden"
      onChange={(event) => {
        const file = event.target.files?.[0];
        event.target.value = '';
        if (!file) return;
        file.text().then(
          (text) => importProjectText(text, confirmOpen),
          (error: unknown) => { reportError(error, 'read backup file'); },
        );
      }}
    />
  );
  return { open: () => { ref.current?.click(); }, input };
}
