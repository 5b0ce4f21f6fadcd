import { useMemo } from 'react';

import type { SceneFieldDef } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { outlineColumns } from './outlineRows';

/** The open project's scene fields followed by the point of view. */
export function useOutlineColumns(): SceneFieldDef[] {
  const fields = useProjectStore((s) => s.manuscript?.project.sceneFields);
  return useMemo(() => outlineColumns(fields), [fields]);
}
