// Putting stored content into the editor without it counting as an edit.

import type { Editor } from '@tiptap/core';
import { EditorState } from '@tiptap/pm/state';

import { parseDoc, serializeDoc, type DocNode } from '../data/parseDoc';

export function loadIntoEditor(editor: Editor, content: string | DocNode, clearHistory: boolean): void {
  const doc = typeof content === 'string' ? parseDoc(content) : content;
  // TipTap 3 reports setContent as an update unless told not to, which
  // would mark the document edited and set off a save.
  editor.commands.setContent(doc, { emitUpdate: false });
  if (clearHistory) {
    const { state } = editor;
    editor.view.updateState(EditorState.create({ doc: state.doc, plugins: state.plugins, selection: state.selection }));
  }
}

export function editorJson(editor: Editor): string {
  return serializeDoc(editor.getJSON() as DocNode);
}
