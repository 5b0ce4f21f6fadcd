// A local draft of a value that is written whole (an entry's field list, a
// caption), with every change written in order.
//
// Each keystroke writes the whole value, and each write reloads the project.
// Were the field to show the store's value, a reload carrying an older write
// would put back text the author has typed past, and a write built from it
// would carry another field's older value. So the view shows its own draft,
// the writes of one entry run one at a time in the order they were made, and
// the store's value replaces the draft only while none of its writes is
// outstanding.

import { useCallback, useState } from 'react';

import { errorText } from '../data/store/storeHelpers';
import { useProjectStore } from '../data/store/useProjectStore';

const queues = new Map<string, Promise<void>>();

/** Runs the write after every earlier write queued under the same key. A failure becomes a notice. */
export function queueWrite(key: string, write: () => Promise<void>): Promise<void> {
  const run = (queues.get(key) ?? Promise.resolve())
    .then(write)
    .catch((error: unknown) => {
      useProjectStore.getState().setNotice(errorText(error));
    })
    .finally(() => {
      if (queues.get(key) === run) queues.delete(key);
    });
  queues.set(key, run);
  return run;
}

interface DraftState<T> {
  draft: T;
  seen: T;
  pending: number;
}

export function useQueuedDraft<T>(queueKey: string, value: T, write: (next: T) => Promise<void>): [T, (next: T) => void] {
  const [state, setState] = useState<DraftState<T>>({ draft: value, seen: value, pending: 0 });
  if (value !== state.seen) {
    setState({ seen: value, pending: state.pending, draft: state.pending > 0 ? state.draft : value });
  }

  const change = useCallback(
    (next: T) => {
      setState((s) => ({ ...s, draft: next, pending: s.pending + 1 }));
      void queueWrite(queueKey, () => write(next)).finally(() => {
        setState((s) => ({ ...s, pending: s.pending - 1, draft: s.pending === 1 ? s.seen : s.draft }));
      });
    },
    [queueKey, write],
  );

  return [state.draft, change];
}
