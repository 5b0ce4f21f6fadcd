// @vitest-environment jsdom
import type { Editor } from '@tiptap/core';
import { cleanup, renderHook } from '@testing-library/react';
import 'fake-indexeddb/auto';
import { useMemo } from 'react';
import { afterEach, beforeEach, expect, it } from 'vitest';

import { buildSearchRegExp } from '../data/content/buildSearchRegExp';
import { docPlainText } from '../data/content/plainText';
import { parseDoc } from '../data/content/parseDoc';
import { flushPendingSaves } from '../data/folders/pendingSaves';
import { findScene } from '../data/operations/selectors';
import { appDb } from '../data/records/db';
import { required, storedDoc } from '../data/records/testSupport';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { paneEditor } from './editorTestSupport';
import { useDocumentSession } from './useDocumentSession';

let editor: Editor | undefined;
beforeEach(async () => {
  await resetStore();
  await openBook({ p1: { c1: ['S1'] } });
  await appDb.scenes.update('S1', { content: storedDoc('The cat sat.') });
  await state().load();
});
afterEach(() => {
  cleanup();
  editor?.destroy();
  editor = undefined;
});

/** The pane's editor on scene S1, following the store's copy as the pane does. */
function openPane(): Editor {
  const e = paneEditor('S1');
  editor = e;
  const { result } = renderHook(() => {
    const scene = useProjectStore((s) => findScene(s.manuscript, 'S1'));
    const current = useMemo(() => scene && { id: scene.id, title: scene.title, content: scene.content, kind: 'scene' as const }, [scene]);
    return useDocumentSession(e, current);
  });
  e.on('update', () => { result.current.session.edited(); });
  return e;
}

/** Types at the end of the text as the browser does: onto the page, for the editor to read after. */
function typeOntoPage(e: Editor, text: string): void {
  const paragraph = e.view.dom.querySelector('p:last-child');
  const last = paragraph?.lastChild;
  if (!last) throw new Error('no text to type after');
  last.textContent = `${last.textContent ?? ''}${text}`;
}

const storedText = async () => docPlainText(parseDoc((await appDb.scenes.get('S1'))?.content ?? '')).trim();
const catToDog = () => state().replaceAcross(required(buildSearchRegExp('cat', { caseSensitive: false, wholeWord: true })), 'dog', { prose: true, titles: false, synopses: false });

it.each<[string, (e: Editor) => void, string]>([
  ['a key the page shows but the editor has not read yet', (e) => { typeOntoPage(e, ' A cat ran.'); }, 'The dog sat. A dog ran.'],
  ['typing that arrives while the replace runs', () => undefined, 'The dog sat. Then the rain.'],
])('a replace across the book keeps %s, and its own change', async (_case, before, expected) => {
  const e = openPane();
  let duringReplace = false;
  const load = state().load;
  // The replace's own reload: the replace is stored, and the editor has not taken it in yet.
  useProjectStore.setState({
    load: async () => {
      if (duringReplace && (await storedText()).includes('dog')) {
        duringReplace = false;
        e.commands.insertContentAt(e.state.doc.content.size - 1, ' Then the rain.');
      }
      await load();
    },
  });
  duringReplace = expected.includes('Then');
  before(e);
  const result = await catToDog();
  await flushPendingSaves();
  expect(await storedText()).toBe(expected);
  expect(e.getText()).toBe(expected);
  expect(result.occurrences).toBe((expected.match(/dog/g) ?? []).length);
});
