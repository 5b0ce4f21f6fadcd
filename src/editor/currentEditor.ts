// The live editor, for the workspace's Ctrl+Z: with undo history in the
// editor, the editor undoes; otherwise the store does.
//
// A project-wide change (a replace across the book, a rename of an entry,
// the rail's Undo) may rewrite the open document as well as others. Undoing
// it in the editor alone would put back only the open document, so once the
// project's undo stack has moved since the author last changed the editor's
// document, its newest step is the store's and Ctrl+Z goes to the store.

import type { Editor } from '@tiptap/core';

import { useProjectStore } from '../data/store/useProjectStore';

let live: Editor | undefined;
let stackAtEdit: readonly unknown[] | undefined;

const undoStackNow = (): readonly unknown[] => useProjectStore.getState().undoStack;

export function setCurrentEditor(editor: Editor | undefined): void {
  live = editor;
  stackAtEdit = undoStackNow();
}

export function currentEditor(): Editor | undefined {
  return live;
}

/** Every change the author makes to the live editor's document. */
export function noteEditorEdit(): void {
  stackAtEdit = undoStackNow();
}

/** Whether the project's newest undo step came after the author's last change in the live editor. */
export function storeStepIsNewer(): boolean {
  return undoStackNow() !== stackAtEdit;
}
