// A frame that shows the book without running anything in it: the frame is
// sandboxed without scripts (the book's HTML is the author's text and
// imports), and a click on a link inside is cancelled, so the preview never
// navigates away from the book.

import { useCallback, useState } from 'react';

/** Scripts stay off; same origin lets this window write into the frame. */
export const FRAME_SANDBOX = 'allow-same-origin';

function cancelLinkClick(event: MouseEvent): void {
  // The frame's nodes come from another realm, so `instanceof` cannot tell
  // them apart; a text node has no `closest`, so its parent stands in.
  const node = event.target as Node | null;
  const element = node?.nodeType === 1 ? (node as Element) : (node?.parentElement ?? null);
  if (element?.closest('a')) event.preventDefault();
}

export function useSandboxedFrame(): { doc: Document | undefined; onLoad: (event: { currentTarget: HTMLIFrameElement }) => void } {
  const [doc, setDoc] = useState<Document | undefined>(undefined);
  const onLoad = useCallback((event: { currentTarget: HTMLIFrameElement }) => {
    const loaded = event.currentTarget.contentDocument ?? undefined;
    loaded?.addEventListener('click', cancelLinkClick);
    setDoc(loaded);
  }, []);
  return { doc, onLoad };
}
