import { useEffect, useEffectEvent } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { reconcileProjectImages } from '../data/pictures/imageReconcile';
import { projectFolderExists } from '../data/folders/projectFolder';
import { rememberedProjectFolder } from '../data/folders/projectPaths';
import { useProjectStore } from '../data/store/useProjectStore';
import { reportError } from './errors/reportError';

export const RECONCILE_DELAY_MS = 5000;

// On every project switch: the project's remembered folder becomes the
// store's, the project counts as saved, and (desktop only) a folder that has
// gone is reported through `onMissing`; otherwise the folder's pictures are
// reconciled with the app's copies 5 s later. Answers for a project that is
// no longer open are dropped.
export function useProjectFolderCheck(onMissing: (folder: string) => void): void {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const missing = useEffectEvent(onMissing);

  useEffect(() => {
    const folder = projectId === undefined ? undefined : rememberedProjectFolder(projectId);
    useProjectStore.setState({ filePath: folder, dirty: false });
    if (projectId === undefined || folder === undefined || !isDesktopApp()) return;
    let current = true;
    let timer: ReturnType<typeof setTimeout> | undefined;
    void projectFolderExists(folder).then((exists) => {
      if (!current) return;
      if (!exists) {
        useProjectStore.setState({ filePath: undefined, dirty: true });
        missing(folder);
        return;
      }
      timer = setTimeout(() => {
        reconcileProjectImages(projectId, folder).catch((error: unknown) => { reportError(error, 'pictures'); });
      }, RECONCILE_DELAY_MS);
    });
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [projectId]);
}
