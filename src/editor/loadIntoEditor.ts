// Putting stored content into the editor without it counting as an edit.

import type { Editor } from '@tiptap/core';
import { EditorState, Selection, TextSelection } from '@tiptap/pm/state';

import { parseDoc, serializeDoc, type DocNode } from '../data/content/parseDoc';
import { useProjectStore } from '../data/store/useProjectStore';
import { currentEditor, storeStepIsNewer } from './currentEditor';
import { fitDocToSchema } from './fitToSchema';

export const UNSHOWN_FORMATTING_NOTICE = 'Some formatting in this document could not be shown here; all of its text is kept.';

/**
 * Another document opens at its start with an empty history; the same
 * document taken in again keeps the caret where it was and its history,
 * unless a step on the project's undo stack rewrote it: that step is then
 * the one to undo, everywhere it changed, and an editor step taking it back
 * in this document alone must not exist.
 * Content the editor cannot hold as it stands is read as what it can (see
 * fitToSchema.ts); opening such a document says so once.
 */
export function loadIntoEditor(editor: Editor, content: string | DocNode, opening: boolean): void {
  const fitted = fitDocToSchema(typeof content === 'string' ? parseDoc(content) : content, editor.schema);
  const { doc } = fitted;
  if (fitted.changed && opening) useProjectStore.getState().setNotice(UNSHOWN_FORMATTING_NOTICE);
  const { from, to } = editor.state.selection;
  // TipTap 3 reports setContent as an update unless told not to, which
  // would mark the document edited and set off a save.
  editor.commands.setContent(doc, { emitUpdate: false });
  const { state } = editor;
  if (opening) {
    const selection = Selection.atStart(state.doc);
    editor.view.updateState(EditorState.create({ doc: state.doc, plugins: state.plugins, selection }));
    return;
  }
  const size = state.doc.content.size;
  const caret = TextSelection.between(state.doc.resolve(Math.min(from, size)), state.doc.resolve(Math.min(to, size)));
  if (editor === currentEditor() && storeStepIsNewer()) {
    editor.view.updateState(EditorState.create({ doc: state.doc, plugins: state.plugins, selection: caret }));
    return;
  }
  editor.view.dispatch(state.tr.setSelection(caret).setMeta('addToHistory', false));
}

export function editorJson(editor: Editor): string {
  return serializeDoc(editor.getJSON() as DocNode);
}
