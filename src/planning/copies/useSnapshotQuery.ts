import { liveQuery } from 'dexie';
import { useEffect, useState } from 'react';

import { store } from '../storeWrite';

/**
 * The answer of a query about one document's copies, read again whenever
 * the copies change in the database (a copy kept, renamed, restored or
 * deleted), when the document changes and when `dirty` does. An answer for a
 * document that is no longer asked about is dropped.
 */
export function useSnapshotQuery<T>(targetId: string | undefined, dirty: boolean, query: (targetId: string) => Promise<T>): T | undefined {
  const [answer, setAnswer] = useState<{ targetId: string; value: T } | undefined>();
  useEffect(() => {
    if (targetId === undefined) return undefined;
    const subscription = liveQuery(() => query(targetId)).subscribe({
      next: (value) => { setAnswer({ targetId, value }); },
      error: (error: unknown) => {
        const reason = error instanceof Error ? error.message : String(error);
        store().setNotice(`Could not read the copies: ${reason}`);
      },
    });
    return () => { subscription.unsubscribe(); };
  }, [targetId, dirty, query]);
  return answer !== undefined && answer.targetId === targetId ? answer.value : undefined;
}
