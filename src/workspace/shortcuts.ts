// The window's keyboard shortcuts, as a decision on one key event: Ctrl (or
// Cmd) with S saves, with F opens the search, with Z undoes the store's last
// step unless the focused field takes Z itself, and with A selects nothing
// unless the focus is in a field (a desktop program's window is not a page
// whose every word Ctrl+A selects).

export type ShortcutAction = 'save' | 'save-as' | 'undo' | 'search' | 'ignore' | 'none';

interface KeyLike {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
}

/** How many steps the live editor's own undo history holds; undefined without a live editor. */
export type EditorUndoDepth = () => number | undefined;

/** Whether the focused element is one the author types into, which takes Ctrl+A itself. */
export function isTextField(focused: Element | null): boolean {
  if (!focused) return false;
  if (focused.tagName === 'TEXTAREA') return true;
  if (focused instanceof HTMLInputElement) return !NOT_TEXT_INPUTS.has(focused.type);
  return focused instanceof HTMLElement && focused.isContentEditable;
}

const NOT_TEXT_INPUTS = new Set(['button', 'checkbox', 'color', 'file', 'image', 'radio', 'range', 'reset', 'submit']);

/** Whether the focused element undoes Z itself: a text field, or an editor with history of its own. */
export function focusHandlesUndo(focused: Element | null, editorUndoDepth: EditorUndoDepth): boolean {
  if (!focused) return false;
  if (focused.tagName === 'INPUT' || focused.tagName === 'TEXTAREA') return true;
  if (!(focused instanceof HTMLElement) || !focused.isContentEditable) return false;
  const depth = editorUndoDepth();
  return depth === undefined || depth > 0;
}

export function shortcutFor(event: KeyLike, focused: Element | null, editorUndoDepth: EditorUndoDepth): ShortcutAction {
  if (!event.ctrlKey && !event.metaKey) return 'none';
  switch (event.key.toLowerCase()) {
    case 's':
      return event.shiftKey ? 'save-as' : 'save';
    case 'f':
      return 'search';
    case 'z':
      return event.shiftKey || focusHandlesUndo(focused, editorUndoDepth) ? 'none' : 'undo';
    case 'a':
      return isTextField(focused) ? 'none' : 'ignore';
    default:
      return 'none';
  }
}
