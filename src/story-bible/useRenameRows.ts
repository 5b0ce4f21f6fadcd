import { useEffect, useState } from 'react';

import { countEntityMentions } from '../data/content/entityMentions';
import type { Entity } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { buildRenameRows, type RenameRow } from './renameRows';

// The rename dialog's rows, built once the entry's mention counts arrive and
// built again (replacing what was typed) whenever the entry or the project's
// text changes. Undefined until the first count arrives; a count asked for
// before a later change is dropped.
export function useRenameRows(entity: Entity): [RenameRow[] | undefined, (change: (rows: RenameRow[]) => RenameRow[]) => void] {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const manuscript = useProjectStore((s) => s.manuscript);
  const [rows, setRows] = useState<RenameRow[] | undefined>();

  useEffect(() => {
    let current = true;
    const counting = projectId === undefined ? Promise.resolve(new Map<string, number>()) : countEntityMentions(projectId, entity.id);
    counting.then(
      (counts) => {
        if (current) setRows(buildRenameRows(entity, counts));
      },
      (error: unknown) => {
        console.warn('Could not count the mentions of an entry:', error);
        if (current) setRows(buildRenameRows(entity, new Map()));
      },
    );
    return () => {
      current = false;
    };
  }, [projectId, entity, manuscript]);

  const change = (update: (all: RenameRow[]) => RenameRow[]) => {
    setRows((all) => all && update(all));
  };
  return [rows, change];
}
