// The window's keyboard shortcuts, as a decision on one key event: Ctrl (or
// Cmd) with S saves, with F opens the search, with Z undoes the store's last
// step unless the focused field takes Z itself.

export type ShortcutAction = 'save' | 'save-as' | 'undo' | 'search' | 'none';

interface KeyLike {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
}

/** How many steps the live editor's own undo history holds; undefined without a live editor. */
export type EditorUndoDepth = () => number | undefined;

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
    default:
      return 'none';
  }
}
