import { Minimize2 } from 'lucide-react';

import { useProjectStore } from '../data/store/useProjectStore';
import type { PanelLook } from '../ui/themeClasses';
import { SPRINT_TIMER } from './views';

export function FocusExitButton({ look }: { look: PanelLook }) {
  return (
    <div className={`${look.className} fixed right-3 top-3 z-40 flex items-center gap-2`} style={look.style}>
      {SPRINT_TIMER && (
        <div className="rounded-full border border-line bg-raised px-2 py-0.5 text-xs text-ink-2">
          <SPRINT_TIMER />
        </div>
      )}
      <button
        type="button"
        className="ui-btn ui-btn-outline bg-raised"
        title="Leave focus mode (Esc)"
        aria-label="Leave focus mode"
        onClick={() => { useProjectStore.getState().setFocusMode(false); }}
      >
        <Minimize2 size={14} strokeWidth={2} />
        Exit focus
      </button>
    </div>
  );
}
