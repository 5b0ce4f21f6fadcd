// Typewriter scrolling: while the author types, the caret line is held near
// a fixed height of the text's box; caret moves by keyboard are allowed twice
// the slack, and pointer moves none at all.

import type { EditorView } from '@tiptap/pm/view';

export const TYPEWRITER_TARGET = 0.42;
export const TYPEWRITER_TOLERANCE = 0.18;

/** The nearest ancestor that scrolls vertically and overflows now. */
export function scrollParentOf(element: Element): HTMLElement | undefined {
  for (let el = element.parentElement; el; el = el.parentElement) {
    const overflow = getComputedStyle(el).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && el.scrollHeight > el.clientHeight) return el;
  }
  return undefined;
}

export interface TypewriterOptions {
  force: boolean;
  pointer: boolean;
}

export function typewriterScroll(view: EditorView, scroller: HTMLElement | undefined, { force, pointer }: TypewriterOptions): void {
  if (pointer || !scroller || scroller.scrollHeight <= scroller.clientHeight) return;
  let caret: { top: number; bottom: number };
  try {
    caret = view.coordsAtPos(view.state.selection.head);
  } catch {
    // A position the view cannot measure (not drawn yet) leaves the scroll alone.
    return;
  }
  const box = scroller.getBoundingClientRect();
  const height = box.height;
  if (height === 0) return;
  const offset = (caret.top + caret.bottom) / 2 - box.top;
  const target = height * TYPEWRITER_TARGET;
  const tolerance = height * (force ? TYPEWRITER_TOLERANCE / 2 : TYPEWRITER_TOLERANCE);
  if (Math.abs(offset - target) < tolerance) return;
  const max = scroller.scrollHeight - scroller.clientHeight;
  scroller.scrollTop = Math.min(max, Math.max(0, scroller.scrollTop + (offset - target)));
}
