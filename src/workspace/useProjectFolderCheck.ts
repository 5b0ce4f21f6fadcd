import { useEffect } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { reconcileNotices, reconcileProjectImages } from '../data/pictures/imageReconcile';
import { projectFolderName } from '../data/folders/projectPaths';
import { projectFolderExists } from '../data/folders/projectFolder';
import { folderFileIsNewer } from '../data/folders/unsavedChanges';
import { savedStateOf } from '../data/store/loadProject';
import { useProjectStore } from '../data/store/useProjectStore';
import { reportError } from './errors/reportError';

export const RECONCILE_DELAY_MS = 5000;

// On every project switch: the project's remembered folder becomes the
// store's, the project is unsaved when it holds changes its folder does not
// (recorded across starts and switches), and (desktop only) a folder that
// has gone leaves the project without it and asks the author; otherwise
// the folder's pictures are reconciled with the app's copies 5 s later (the
// pictures that cannot be used named in a notice), and a project file
// written elsewhere after the app's last change leaves the project not
// unsaved. Answers for a project that is no longer open are dropped.
export function useProjectFolderCheck(): void {
  const projectId = useProjectStore((s) => s.currentProjectId);

  useEffect(() => {
    const { filePath: folder, dirty, missingFolder } = savedStateOf(projectId);
    useProjectStore.setState({ filePath: folder, dirty, missingFolder });
    if (projectId === undefined || folder === undefined || !isDesktopApp()) return;
    let current = true;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let stopWaiting: (() => void) | undefined;
    // A switch names the project before its records are read, and reading
    // them sets its folder and saved state afresh: a folder found gone is
    // recorded only once they are, or the reading would bring back the
    // missing folder as the project's, shown as saved.
    const whenLoaded = (then: () => void) => {
      const loaded = () => useProjectStore.getState().bookSeededFor === projectId;
      if (loaded()) {
        then();
        return;
      }
      stopWaiting = useProjectStore.subscribe(() => {
        if (!current || !loaded()) return;
        stopWaiting?.();
        then();
      });
    };
    void projectFolderExists(folder)
      .then((exists) => {
        if (!current) return false;
        if (!exists) {
          whenLoaded(() => { useProjectStore.getState().folderMissing(folder); });
          return false;
        }
        timer = setTimeout(() => {
          reconcileProjectImages(projectId, folder)
            .then((result) => {
              // Told once: a later save of the folder does not repeat it.
              const { unread } = reconcileNotices(result, projectFolderName(folder));
              if (unread !== undefined && current) useProjectStore.getState().setNotice(unread);
            })
            .catch((error: unknown) => { reportError(error, 'pictures'); });
        }, RECONCILE_DELAY_MS);
        return folderFileIsNewer(projectId, folder);
      })
      .then((newer) => {
        if (newer && current) useProjectStore.setState({ dirty: false });
      });
    return () => {
      current = false;
      clearTimeout(timer);
      stopWaiting?.();
    };
  }, [projectId]);
}
