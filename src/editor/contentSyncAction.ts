// What the editor pane does when the store's copy of the open document
// changes: open another document, take the store's new text, or keep its own.

export type ContentSyncAction = 'switch' | 'pull' | 'skip';

export interface ContentSyncInput {
  switching: boolean;
  targetContent: string;
  loadedContent: string;
  hasUnsavedEdit: boolean;
}

/**
 * An unsaved edit wins over the store's text: the next save writes it, and
 * pulling now would throw away what the author just typed.
 */
export function contentSyncAction(input: ContentSyncInput): ContentSyncAction {
  if (input.switching) return 'switch';
  if (input.targetContent === input.loadedContent || input.hasUnsavedEdit) return 'skip';
  return 'pull';
}
