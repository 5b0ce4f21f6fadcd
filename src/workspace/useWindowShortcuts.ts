import { useEffect, useEffectEvent } from 'react';

import type { ConfirmReplace } from '../data/store/projectFileActions';

import { useProjectStore } from '../data/store/useProjectStore';
import { saveShortcut } from './projectCommands';
import { shortcutFor } from './shortcuts';
import { editorUndoDepth, RAIL_VIEWS } from './views';

// One capture-phase listener, so the editor's own undo depth is read before
// the editor acts on the same key.
export function useWindowShortcuts(confirmReplace: ConfirmReplace): void {
  const save = useEffectEvent((shift: boolean) => saveShortcut(shift, confirmReplace));
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const action = shortcutFor(event, document.activeElement, editorUndoDepth);
      if (action === 'none') return;
      if (action === 'search' && RAIL_VIEWS.search === undefined) return;
      event.preventDefault();
      if (action === 'ignore') return;
      const store = useProjectStore.getState();
      if (action === 'search') store.setRail('search');
      // A held key repeats; only the first press undoes a structural step.
      // Kept from the editor too, whose own undo would otherwise also act.
      else if (action === 'undo') {
        event.stopPropagation();
        if (!event.repeat) void store.undo();
      }
      else if (!event.repeat) void save(action === 'save-as');
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => { window.removeEventListener('keydown', onKeyDown, true); };
  }, []);
}
