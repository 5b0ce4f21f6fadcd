// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { cleanup, renderHook } from '@testing-library/react';
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, expect, it } from 'vitest';

import { docPlainText } from '../data/content/plainText';
import { parseDoc } from '../data/content/parseDoc';
import { flushPendingSaves } from '../data/folders/pendingSaves';
import { appDb } from '../data/records/db';
import { storedDoc } from '../data/records/testSupport';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import type { CurrentDocument } from '../data/store/storeTypes';
import { useProjectStore } from '../data/store/useProjectStore';
import { useDocumentSession } from './useDocumentSession';

let editor: Editor | undefined;
beforeEach(async () => {
  await resetStore();
  await openBook({ p1: { c1: ['S1'] } });
});
afterEach(() => {
  cleanup();
  editor?.destroy();
  editor = undefined;
});

const storedText = async () => docPlainText(parseDoc((await appDb.scenes.get('S1'))?.content ?? ''));

it('writes what the editor holds as the pane goes, and a close that comes before that write lands waits for it', async () => {
  const e = new Editor({ element: document.createElement('div'), extensions: [StarterKit] });
  editor = e;
  const scene: CurrentDocument = { id: 'S1', title: 'S1', kind: 'scene', content: storedDoc('Rain on the harbour.') };
  await appDb.scenes.update('S1', { content: scene.content });
  await state().load();
  const { result, unmount } = renderHook(() => useDocumentSession(e, scene));
  e.on('update', () => { result.current.session.edited(); });
  e.commands.insertContentAt(e.state.doc.content.size - 1, ' The tide turned.');

  // The store takes its time over the write, as a busy database does.
  let release: () => void = () => undefined;
  const held = new Promise<void>((resolve) => { release = resolve; });
  const patchScene = state().patchScene;
  useProjectStore.setState({ patchScene: async (...args) => { await held; await patchScene(...args); } });

  unmount();
  let closed = false;
  const close = flushPendingSaves().then(() => { closed = true; });
  await new Promise((resolve) => setTimeout(resolve, 20));
  expect(closed).toBe(false);
  release();
  await close;
  expect((await storedText()).trim()).toBe('Rain on the harbour. The tide turned.');
});
