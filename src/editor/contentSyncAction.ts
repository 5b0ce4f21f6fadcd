// What the editor pane does when the store's copy of the open document
// changes: open another document, take the store's new text, lay the
// store's change over typing not yet written, or keep its own.

export type ContentSyncAction = 'switch' | 'pull' | 'merge' | 'skip';

export interface ContentSyncInput {
  switching: boolean;
  targetContent: string;
  loadedContent: string;
  hasUnsavedEdit: boolean;
  /** The store's copy is what the editor itself has written (its write may not have answered yet). */
  ownWrite: boolean;
}

/**
 * An unsaved edit is never thrown away: a change the store made (a replace,
 * a rename, an undo) is laid over it, and the next save writes both. The
 * editor's own write coming back changes nothing.
 */
export function contentSyncAction(input: ContentSyncInput): ContentSyncAction {
  if (input.switching) return 'switch';
  if (input.targetContent === input.loadedContent || input.ownWrite) return 'skip';
  return input.hasUnsavedEdit ? 'merge' : 'pull';
}
