// @vitest-environment jsdom
import type { Editor } from '@tiptap/core';
import { undoDepth } from '@tiptap/pm/history';
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { paragraphsDoc } from '../data/records/testSupport';
import { resetStore, state } from '../data/store/storeTestSupport';
import { noteEditorEdit, setCurrentEditor, storeStepIsNewer } from './currentEditor';
import { paneEditor } from './editorTestSupport';
import { loadIntoEditor } from './loadIntoEditor';

let editor: Editor | undefined;
beforeEach(resetStore);
afterEach(() => {
  setCurrentEditor(undefined);
  editor?.destroy();
  editor = undefined;
});

const step = (label: string) => ({ label, apply: () => Promise.resolve() });

/** The live editor with a document typed into it: one step of its own history. */
function typedEditor(): Editor {
  const e = paneEditor('S1');
  editor = e;
  setCurrentEditor(e);
  loadIntoEditor(e, paragraphsDoc('The cat sat.'), true);
  e.commands.insertContentAt(1, 'Then ');
  noteEditorEdit();
  expect(undoDepth(e.state)).toBe(1);
  return e;
}

describe('whose step Ctrl+Z undoes', () => {
  it('is the store’s once its stack moves after the author’s last change, and the editor’s again after typing', async () => {
    typedEditor();
    expect(storeStepIsNewer()).toBe(false);
    state().pushUndo(step('replacing 1 match'));
    expect(storeStepIsNewer()).toBe(true);
    await state().undo();
    expect(storeStepIsNewer()).toBe(true);
    noteEditorEdit();
    expect(storeStepIsNewer()).toBe(false);
  });

  it.each([
    ['a project-wide step rewrote it: no editor step can take it back alone', true, false],
    ['nothing on the stack moved (a copy restored): the editor keeps its history', false, true],
  ])('when the open document is taken in again after %s', (_, pushed, keeps) => {
    const e = typedEditor();
    if (pushed) state().pushUndo(step('replacing 1 match'));
    loadIntoEditor(e, paragraphsDoc('Then the dog sat.'), false);
    expect(e.getText()).toBe('Then the dog sat.');
    expect(undoDepth(e.state) > 0).toBe(keeps);
  });
});
