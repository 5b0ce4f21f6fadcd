import { useMemo } from 'react';

import { currentDocument } from '../../data/operations/selectors';
import type { CurrentDocument } from '../../data/store/storeTypes';
import { useProjectStore } from '../../data/store/useProjectStore';

/** The scene, page or note the author is working on, read field by field. */
export function useCurrentDocument(): CurrentDocument | undefined {
  const rail = useProjectStore((s) => s.rail);
  const manuscript = useProjectStore((s) => s.manuscript);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const matter = useProjectStore((s) => s.matter);
  const selectedMatterId = useProjectStore((s) => s.selectedMatterId);
  const notes = useProjectStore((s) => s.notes);
  const selectedNoteId = useProjectStore((s) => s.selectedNoteId);
  return useMemo(
    () => currentDocument({ rail, manuscript, selectedSceneId, matter, selectedMatterId, notes, selectedNoteId }),
    [rail, manuscript, selectedSceneId, matter, selectedMatterId, notes, selectedNoteId],
  );
}
