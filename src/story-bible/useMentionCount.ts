import { useEffect, useState } from 'react';

import { countEntityMentions } from '../data/content/entityMentions';
import { useProjectStore } from '../data/store/useProjectStore';

interface Counted {
  key: unknown;
  count: number;
}

// How many linked mentions the entry has over the project, counted again
// after every reload; 0 until counted. A count for an earlier reload or
// another entry is dropped.
export function useMentionCount(entityId: string): number {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const manuscript = useProjectStore((s) => s.manuscript);
  const [counted, setCounted] = useState<Counted | undefined>();
  useEffect(() => {
    if (projectId === undefined) return;
    let current = true;
    const key = manuscript;
    countEntityMentions(projectId, entityId).then(
      (counts) => {
        if (current) setCounted({ key, count: [...counts.values()].reduce((sum, n) => sum + n, 0) });
      },
      (error: unknown) => {
        console.warn('Could not count the mentions of an entry:', error);
      },
    );
    return () => {
      current = false;
    };
  }, [projectId, entityId, manuscript]);
  return counted?.count ?? 0;
}
