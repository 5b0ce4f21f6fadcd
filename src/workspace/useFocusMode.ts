import { useEffect } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { useProjectStore } from '../data/store/useProjectStore';
import { appWindow } from '../shell';

// Focus mode's window: full screen while it is on (desktop only), and Escape
// leaves it when nothing else used that Escape (a dialog, a pop-up, a field).
export function useFocusMode(): void {
  const focusMode = useProjectStore((s) => s.focusMode);

  useEffect(() => {
    if (!isDesktopApp()) return;
    let current = true;
    const apply = async () => {
      if (!focusMode) {
        await appWindow.setFullscreen(false);
        return;
      }
      const full = await appWindow.isFullscreen();
      if (!full && current) await appWindow.setFullscreen(true);
    };
    apply().catch((error: unknown) => { console.warn('Could not change full screen:', error); });
    return () => { current = false; };
  }, [focusMode]);

  useEffect(() => {
    if (!focusMode) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      if (document.querySelector('[role="dialog"]')) return;
      useProjectStore.getState().setFocusMode(false);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => { window.removeEventListener('keydown', onKeyDown); };
  }, [focusMode]);
}
