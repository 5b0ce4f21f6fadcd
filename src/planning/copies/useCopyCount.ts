import { countSnapshots } from '../../data/operations/snapshots';
import { useSnapshotQuery } from './useSnapshotQuery';

/** How many copies the document has; 0 without one. */
export function useCopyCount(targetId: string | undefined, dirty: boolean): number {
  return useSnapshotQuery(targetId, dirty, countSnapshots) ?? 0;
}
