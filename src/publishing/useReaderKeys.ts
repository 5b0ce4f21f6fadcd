// The reader's keys, taken from this window (the frame never takes the focus:
// a cover above it takes its clicks); their default action, such as
// scrolling, is suppressed.

import { useEffect, useLayoutEffect, useRef } from 'react';

const BACK = new Set(['ArrowLeft', 'PageUp']);
const ON = new Set(['ArrowRight', 'PageDown', ' ']);

export function useReaderKeys(step: (delta: number) => void, onClose: () => void): void {
  const handlers = useRef({ step, onClose });
  useLayoutEffect(() => {
    handlers.current = { step, onClose };
  });
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') handlers.current.onClose();
      else if (BACK.has(event.key)) handlers.current.step(-1);
      else if (ON.has(event.key)) handlers.current.step(1);
      else return;
      event.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => { window.removeEventListener('keydown', onKey); };
  }, []);
}
