import { useEffect, useEffectEvent } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { errorText } from '../data/store/storeHelpers';
import { useProjectStore } from '../data/store/useProjectStore';
import { removeLivePrintFolders } from './views';
import { onCloseRequested, type UnlistenFn } from '../shell';
import { reportError } from './errors/reportError';
import { flushPendingSaves } from '../data/folders/pendingSaves';

/** Whether closing now would leave work out of the folder (or an import unfinished). */
export function closeNeedsAsking(): boolean {
  const { dirty, manuscript } = useProjectStore.getState();
  return dirty || manuscript?.project.provisional === true;
}

// Decides each close request of the window (desktop only): pending writes
// are stored first, then a project with unsaved changes or an unfinished
// import keeps the window open and asks. A window that goes first removes
// the folders of print runs it cuts short.
export function useCloseRequest(onAsk: () => void): void {
  const ask = useEffectEvent(onAsk);
  useEffect(() => {
    if (!isDesktopApp()) return;
    let stopped = false;
    let unlisten: UnlistenFn | undefined;
    onCloseRequested(async (request) => {
      // A project on screen when the author closes the window was shown, however
      // soon: the next start opens it again. The web view may go without a
      // pagehide, so this is not left to the page's own leaving.
      const store = useProjectStore.getState();
      if (store.manuscript !== undefined) store.projectShown(store.manuscript.project.id);
      try {
        await flushPendingSaves();
      } catch (error) {
        // A change that could not be stored must not vanish with the window.
        request.preventDefault();
        useProjectStore.getState().setNotice(`A change could not be stored. ${errorText(error)}`);
        ask();
        return;
      }
      if (closeNeedsAsking()) {
        request.preventDefault();
        ask();
        return;
      }
      // The window goes once this returns.
      await removeLivePrintFolders();
    }).then(
      (stop) => {
        if (stopped) stop().catch((error: unknown) => { reportError(error, 'close request'); });
        else unlisten = stop;
      },
      (error: unknown) => { reportError(error, 'close request'); },
    );
    return () => {
      stopped = true;
      unlisten?.().catch((error: unknown) => { reportError(error, 'close request'); });
    };
  }, []);
}
