// What the workspace awaits before it saves the project or closes the
// window: the open document's pending typing, written.

import { flushEditor } from '../data/store/editorFlush';

export function flushEditorSave(): Promise<void> {
  return flushEditor();
}
