// Putting stored content into the editor without it counting as an edit,
// laying a change of the stored copy over edits not yet written, and taking
// in what the page shows before the editor's document is read.

import type { Editor } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { EditorState, Selection, TextSelection } from '@tiptap/pm/state';

import { parseDoc, serializeDoc, type DocNode } from '../data/content/parseDoc';
import { useProjectStore } from '../data/store/useProjectStore';
import { currentEditor, storeStepIsNewer } from './currentEditor';
import { fitDocToSchema } from './fitToSchema';
import { mergeStoredChange } from './mergeStoredChange';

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

/** The stored content as a document of the editor's schema. */
function storedNode(editor: Editor, content: string): PmNode {
  return editor.schema.nodeFromJSON(fitDocToSchema(parseDoc(content), editor.schema).doc);
}

/** Lays the stored copy's change from `base` to `stored` over the editor's document, which holds edits not yet written. */
export function mergeIntoEditor(editor: Editor, base: string, stored: string): void {
  if (editor.isDestroyed) return;
  editor.view.dispatch(mergeStoredChange(editor.state, storedNode(editor, base), storedNode(editor, stored)));
}

/** The part of ProseMirror's view that reads changes of the page into the document (not in its typings). */
interface DomObserver {
  forceFlush(): void;
  flush(): void;
}

/**
 * Reads into the editor's document what the page shows that it has not read
 * yet. ProseMirror reads typing from the page after the browser has put it
 * there (a mutation observer, a timer while it waits for a composition or a
 * browser quirk to settle); the document alone may lag the text on screen.
 */
export function takeInShownText(editor: Editor): void {
  if (editor.isDestroyed) return;
  const observer = (editor.view as unknown as { domObserver?: DomObserver }).domObserver;
  // TipTap's own keymap takes in the page this way before it acts on Enter.
  observer?.forceFlush();
  observer?.flush();
}
