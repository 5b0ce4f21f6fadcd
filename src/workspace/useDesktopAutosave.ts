import { useEffect } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { useProjectStore } from '../data/store/useProjectStore';
import { writeProjectFolder } from '../data/store/projectFileActions';

export const AUTOSAVE_INTERVAL_MS = 120_000;

// Writes the project folder every two minutes while there are unsaved
// changes and a folder to write. The store is read afresh at each tick.
export function useDesktopAutosave(): void {
  useEffect(() => {
    if (!isDesktopApp()) return;
    let running = false;
    const timer = setInterval(() => {
      const { dirty, filePath } = useProjectStore.getState();
      if (!dirty || filePath === undefined || running) return;
      running = true;
      void writeProjectFolder(filePath).finally(() => { running = false; });
    }, AUTOSAVE_INTERVAL_MS);
    return () => { clearInterval(timer); };
  }, []);
}
