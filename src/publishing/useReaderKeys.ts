// The reader's keys, taken both from this window and from inside the frame
// (which has the focus after a click into it); their default action, such as
// scrolling, is suppressed.

import { useEffect, useLayoutEffect, useRef } from 'react';

const BACK = new Set(['ArrowLeft', 'PageUp']);
const ON = new Set(['ArrowRight', 'PageDown', ' ']);

export function useReaderKeys(doc: Document | undefined, step: (delta: number) => void, onClose: () => void): void {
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
    // A click in the frame's left half goes back a page, in its right half on.
    const onClick = (event: MouseEvent) => {
      const width = doc?.documentElement.clientWidth ?? 0;
      handlers.current.step(event.clientX < width / 2 ? -1 : 1);
    };
    window.addEventListener('keydown', onKey);
    doc?.addEventListener('keydown', onKey);
    doc?.addEventListener('click', onClick);
    return () => {
      window.removeEventListener('keydown', onKey);
      doc?.removeEventListener('keydown', onKey);
      doc?.removeEventListener('click', onClick);
    };
  }, [doc]);
}
