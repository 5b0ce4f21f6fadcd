// The live editor, for the workspace's Ctrl+Z: with undo history in the
// editor, the editor undoes; otherwise the store does.

import type { Editor } from '@tiptap/core';

let live: Editor | undefined;

export function setCurrentEditor(editor: Editor | undefined): void {
  live = editor;
}

export function currentEditor(): Editor | undefined {
  return live;
}
