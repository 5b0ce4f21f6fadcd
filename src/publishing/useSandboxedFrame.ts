// A frame that shows the book without running anything in it: the book's
// HTML is the author's text and imports, so the frame is sandboxed without
// scripts. That also silences any listener this window would add inside it
// (the browser refuses to run them), so links are made inert by the frame's
// own stylesheet and the reader takes its clicks on a cover above the frame.

import { useCallback, useState } from 'react';

/** Scripts stay off; same origin lets this window write into the frame. */
export const FRAME_SANDBOX = 'allow-same-origin';

/** Links in the book are shown but never followed. */
export const INERT_LINKS_CSS = 'a[href] { pointer-events: none; cursor: text; }';

export function useSandboxedFrame(): { doc: Document | undefined; onLoad: (event: { currentTarget: HTMLIFrameElement }) => void } {
  const [doc, setDoc] = useState<Document | undefined>(undefined);
  const onLoad = useCallback((event: { currentTarget: HTMLIFrameElement }) => {
    setDoc(event.currentTarget.contentDocument ?? undefined);
  }, []);
  return { doc, onLoad };
}
