import { useEffect, useState } from 'react';

import type { BackupFileEntry } from '../../data/folders/projectFolder';
import { listProjectBackups, restoreBackupFile } from '../../data/store/projectFileActions';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useBackupConfirmOpen } from '../useConfirmOpen';

// The folder's backups, newest first, each under the time of the save it
// holds; read when shown and after every save.
export function BackupList() {
  const { confirmOpen, dialog } = useBackupConfirmOpen();
  const lastSavedAt = useProjectStore((s) => s.lastSavedAt);
  const filePath = useProjectStore((s) => s.filePath);
  const [backups, setBackups] = useState<BackupFileEntry[] | undefined>();

  useEffect(() => {
    let current = true;
    void listProjectBackups().then((list) => { if (current) setBackups(list); });
    return () => { current = false; };
  }, [lastSavedAt, filePath]);

  if (backups === undefined) return null;
  return (
    <>
      <div className="flex max-h-[12rem] flex-col gap-0.5 overflow-y-auto rounded-lg border border-line p-1">
        {backups.length === 0 ? (
          <p className="p-1 text-xs text-ink-3">No backups yet. One is kept on every save.</p>
        ) : (
          backups.map((entry) => (
            <button key={entry.path} type="button" className="ui-btn justify-start" onClick={() => void restoreBackupFile(entry, confirmOpen)}>
              {entry.savedAt}
            </button>
          ))
        )}
      </div>
      {dialog}
    </>
  );
}
