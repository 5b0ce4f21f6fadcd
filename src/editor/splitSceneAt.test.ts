// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import StarterKit from '@tiptap/starter-kit';
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { docPlainText } from '../data/content/plainText';
import { parseDoc } from '../data/content/parseDoc';
import * as splitRecord from '../data/operations/splitSceneRecord';
import { appDb } from '../data/records/db';
import { storedDoc } from '../data/records/testSupport';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { splitSceneAt } from './paneActions';
import { storeSession } from './useDocumentSession';

let editor: Editor | undefined;
afterEach(() => {
  editor?.destroy();
  editor = undefined;
  vi.useRealTimers();
});

/** The scene S1 open in an editor whose session writes through the store, as the pane's does. */
async function openScene(text: string) {
  await openBook({ p1: { c1: ['S1'] } });
  await appDb.scenes.update('S1', { content: storedDoc(text) });
  await state().load();
  const e = new Editor({ element: document.createElement('div'), extensions: [StarterKit] });
  editor = e;
  const session = storeSession(e, () => undefined);
  session.sync({ id: 'S1', title: 'S1', kind: 'scene', content: storedDoc(text) });
  e.on('update', () => { session.edited(); });
  return { e, session };
}

/** Types at the end of the text, then puts the cursor just before `before`. */
function typeThenPlaceCursor(e: Editor, typed: string, before: string) {
  e.commands.insertContentAt(e.state.doc.content.size - 1, typed);
  const at = e.state.doc.textContent.indexOf(before) + 1;
  e.view.dispatch(e.state.tr.setSelection(TextSelection.create(e.state.doc, at)));
}

const storedText = async (id: string) => docPlainText(parseDoc((await appDb.scenes.get(id))?.content ?? '')).trim();

describe('splitting the open scene', () => {
  beforeEach(async () => {
    await resetStore();
  });

  it('changes the editor only once both halves are stored', async () => {
    const { e, session } = await openScene('Rain fell. The door opened.');
    typeThenPlaceCursor(e, ' Late.', 'The door');
    await splitSceneAt(e, session, false);
    expect(e.state.doc.textContent).toBe('Rain fell. ');
    expect(await storedText('S1')).toBe('Rain fell.');
    const newId = state().selectedSceneId;
    expect(newId).not.toBe('S1');
    expect(await storedText(newId ?? '')).toBe('The door opened. Late.');
  });

  it('leaves the scene whole, says so, and still saves the typing when the split cannot be stored', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const { e, session } = await openScene('Rain fell. The door opened.');
    vi.spyOn(splitRecord, 'splitSceneRecord').mockRejectedValue(new Error('the disk is full'));
    typeThenPlaceCursor(e, ' Late.', 'The door');
    await splitSceneAt(e, session, false);
    expect(state().notice).toBe('Error: the disk is full');
    expect(e.state.doc.textContent).toBe('Rain fell. The door opened. Late.');
    expect(state().selectedSceneId).toBe('S1');
    // The typing before the split is saved as it would have been, whole.
    await vi.advanceTimersByTimeAsync(600);
    await session.flush();
    expect(await storedText('S1')).toBe('Rain fell. The door opened. Late.');
    expect(await appDb.scenes.count()).toBe(1);
  });
});
