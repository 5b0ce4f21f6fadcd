import { useEffect } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { checkProjectFolder } from '../data/store/folderPresence';

// Desktop only: whenever the window comes back to the author (focused again,
// or shown again), the project folder is looked at anew, since the author
// may have just moved, renamed or deleted it, or put it back.
export function useFolderRecheck(): void {
  useEffect(() => {
    if (!isDesktopApp()) return;
    const recheck = () => {
      if (document.visibilityState === 'visible') void checkProjectFolder();
    };
    window.addEventListener('focus', recheck);
    document.addEventListener('visibilitychange', recheck);
    return () => {
      window.removeEventListener('focus', recheck);
      document.removeEventListener('visibilitychange', recheck);
    };
  }, []);
}
