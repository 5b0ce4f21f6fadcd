// The planning pieces of the inspector's Scene tab: the buttons that start a
// sprint and open the progress and copies tabs, the count of copies under
// them, and the matter inspector of the selected page.

import { ChartColumn, Copy, Timer } from 'lucide-react';
import { useState } from 'react';

import { COPIES_TAB_ID } from '../../data/store/storeTypes';
import { useProjectStore } from '../../data/store/useProjectStore';
import { copiesLabel } from '../copies/copiesText';
import { useCopyCount } from '../copies/useCopyCount';
import { MatterInspector } from '../matter/MatterInspector';
import { SprintDialog } from '../sprints/SprintDialog';
import { store } from '../storeWrite';

/**
 * The Scene tab's tool buttons: two to a row where the panel has room, one
 * to a row in a narrow panel, never a label broken over lines.
 */
export const TOOL_BUTTON = 'ui-btn ui-btn-outline flex min-w-[7.5rem] flex-1 items-center justify-center gap-1.5 whitespace-nowrap px-2 py-1 text-xs';

/** "Start a sprint" (only while there is no sprint) and "View progress". */
export function SprintAndProgressButtons() {
  const sprint = useProjectStore((s) => s.sprint);
  const [starting, setStarting] = useState(false);
  return (
    <>
      {sprint === undefined && (
        <button type="button" className={TOOL_BUTTON} onClick={() => { setStarting(true); }}>
          <Timer size={13} aria-hidden /> Start a sprint
        </button>
      )}
      {starting && <SprintDialog onClose={() => { setStarting(false); }} />}
      <button type="button" className={TOOL_BUTTON} onClick={() => { store().openTab({ id: 'progress', label: 'Progress', kind: 'progress' }); }}>
        <ChartColumn size={13} aria-hidden /> View progress
      </button>
    </>
  );
}

export function ViewCopiesButton() {
  return (
    <button type="button" className={TOOL_BUTTON} onClick={() => { store().openTab({ id: COPIES_TAB_ID, label: 'Copies', kind: 'copies' }); }}>
      <Copy size={13} aria-hidden /> View copies
    </button>
  );
}

/** How many copies the scene has, read again as the project's saved state changes. */
export function CopiesCountLine({ sceneId }: { sceneId: string }) {
  const dirty = useProjectStore((s) => s.dirty);
  const count = useCopyCount(sceneId, dirty);
  return <p className="mt-1.5 text-center text-xs text-ink-3">{copiesLabel(count)}</p>;
}

/** The matter inspector of the selected page, or nothing without one. */
export function SelectedMatterInspector() {
  const matterId = useProjectStore((s) => s.selectedMatterId);
  return matterId === undefined ? null : <MatterInspector matterId={matterId} />;
}
