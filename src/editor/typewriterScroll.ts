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

/** Where a match already stands well in view: its box between these fractions of the scroller's height. */
const IN_VIEW_TOP = 0.15;
const IN_VIEW_BOTTOM = 0.9;

/**
 * Scrolls a jump's target (a search or spelling match) into the scroller's
 * view, its middle at the typewriter height, unless it already stands well in
 * view. Done here rather than by the editor, whose own scrolling follows the
 * page's selection and so does nothing while the editor has no focus.
 */
export function scrollRangeIntoView(view: EditorView, scroller: HTMLElement | undefined, from: number, to: number): void {
  if (!scroller) return;
  let start: { top: number };
  let end: { bottom: number };
  try {
    start = view.coordsAtPos(from);
    end = view.coordsAtPos(to);
  } catch {
    return;
  }
  const box = scroller.getBoundingClientRect();
  const height = box.height;
  if (height === 0) return;
  const top = start.top - box.top;
  const bottom = end.bottom - box.top;
  if (top >= height * IN_VIEW_TOP && bottom <= height * IN_VIEW_BOTTOM) return;
  const max = scroller.scrollHeight - scroller.clientHeight;
  const shift = (top + bottom) / 2 - height * TYPEWRITER_TARGET;
  scroller.scrollTop = Math.min(max, Math.max(0, scroller.scrollTop + shift));
}
