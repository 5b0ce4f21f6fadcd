import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';

export const COMMIT_DELAY_MS = 300;

export interface DebouncedCommit {
  draft: string;
  onChange: (text: string) => void;
  /** Commits a pending edit at once. */
  flush: () => void;
}

interface DraftState {
  draft: string;
  /** The outside value last seen, to notice when it changes. */
  seen: string;
  /** An edit not yet committed. */
  pending: boolean;
}

// A text field's draft, committed `delay` ms after the last change. The timer
// always commits the newest draft through the newest callback, so a caller
// that swaps `onCommit` between keystrokes never gets stale text. An outside
// change of `value` replaces the draft only while nothing is pending, so a
// store update never overwrites what the author is typing.
//
// A field removed from the screen with an edit pending commits it then:
// nothing typed is lost because a panel closed within the delay.
export function useDebouncedCommit(
  value: string,
  onCommit: (text: string) => void,
  delay: number = COMMIT_DELAY_MS,
): DebouncedCommit {
  const [state, setState] = useState<DraftState>({ draft: value, seen: value, pending: false });
  if (value !== state.seen) {
    setState({ seen: value, pending: state.pending, draft: state.pending ? state.draft : value });
  }

  const commitRef = useRef(onCommit);
  useLayoutEffect(() => {
    commitRef.current = onCommit;
  });
  // Read by the timer, blur and unmount, which must not wait for a render.
  const draftRef = useRef(value);
  const pendingRef = useRef(false);
  const timerRef = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const commitPending = useCallback(() => {
    clearTimeout(timerRef.current);
    timerRef.current = undefined;
    if (!pendingRef.current) return;
    pendingRef.current = false;
    setState((s) => ({ ...s, pending: false }));
    commitRef.current(draftRef.current);
  }, []);

  const onChange = useCallback(
    (text: string) => {
      draftRef.current = text;
      pendingRef.current = true;
      setState((s) => ({ ...s, draft: text, pending: true }));
      clearTimeout(timerRef.current);
      timerRef.current = setTimeout(commitPending, delay);
    },
    [commitPending, delay],
  );

  useEffect(() => commitPending, [commitPending]);

  return { draft: state.draft, onChange, flush: commitPending };
}
