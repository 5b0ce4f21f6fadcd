import { useRef, type ReactElement } from 'react';

import { PROJECT_FILE_LIMIT_BYTES, tooLargeToOpen } from '../data/folders/folderReads';
import { importProjectText, type ConfirmOpen } from '../data/store/projectFileActions';
import { useProjectStore } from '../data/store/useProjectStore';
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
        // Refused by its size, as a project file in a folder is, before the browser reads it.
        if (file.size > PROJECT_FILE_LIMIT_BYTES) {
          useProjectStore.getState().setNotice(tooLargeToOpen(file.name, PROJECT_FILE_LIMIT_BYTES));
          return;
        }
        file.text().then(
          (text) => importProjectText(text, confirmOpen),
          (error: unknown) => { reportError(error, 'read backup file'); },
        );
      }}
    />
  );
  return { open: () => { ref.current?.click(); }, input };
}
