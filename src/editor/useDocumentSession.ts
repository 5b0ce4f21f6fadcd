// Ties the pane's save bookkeeping to its editor and to the store: writes
// through the store's actions, follows the store's current document, and
// registers the flush that the workspace and the store's rewriting actions
// await. Unmounting writes what is pending, so a rail change never drops
// the last 600 ms of typing, and stays registered until that write lands.

import type { Editor } from '@tiptap/core';
import { useEffect, useMemo, useState } from 'react';

import { findById, findScene } from '../data/operations/selectors';
import { registerEditorFlush } from '../data/store/editorFlush';
import { registerPendingSave } from '../ui/pendingSaves';
import type { CurrentDocument, DocumentKind } from '../data/store/storeTypes';
import { useProjectStore } from '../data/store/useProjectStore';
import { DocumentSession, type SaveStatus } from './documentSession';
import { editorWordCount } from './editorWords';
import { editorJson, loadIntoEditor, mergeIntoEditor, takeInShownText } from './loadIntoEditor';

const store = () => useProjectStore.getState();

function storedContent(kind: DocumentKind, id: string): string | undefined {
  const s = store();
  if (kind === 'matter') return findById(s.matter, id)?.content;
  if (kind === 'note') return findById(s.notes, id)?.content;
  return findScene(s.manuscript, id)?.content;
}

/** A session for `editor` that writes through the store's actions, as the pane's does. */
export function storeSession(editor: Editor, onStatus: (status: SaveStatus) => void): DocumentSession {
  return new DocumentSession(
    {
      serialize: () => editorJson(editor),
      words: () => editorWordCount(editor.state.doc),
      load: (content, { opening }) => { loadIntoEditor(editor, content, opening); },
      takeIn: () => { takeInShownText(editor); },
      merge: (base, stored) => { mergeIntoEditor(editor, base, stored); },
    },
    {
      write: (kind, id, content, wordCount, written) => {
        if (kind === 'matter') return store().patchMatter(id, { content }, written);
        if (kind === 'note') return store().patchNote(id, { content }, written);
        return store().patchScene(id, { content, wordCount }, written);
      },
      notify: (text) => { store().setNotice(text); },
      read: storedContent,
    },
    onStatus,
  );
}

export function useDocumentSession(editor: Editor, current: CurrentDocument | undefined) {
  const [status, setStatus] = useState<SaveStatus>('saved');
  const session = useMemo(() => storeSession(editor, setStatus), [editor]);

  useEffect(() => {
    const flush = () => session.flush();
    const unregisterStore = registerEditorFlush({
      // An action asks its question once the typing has paused, so that no
      // key still on its way lands in the question instead of the text.
      flush: async () => {
        await session.typingPause();
        await flush();
      },
      holdWrites: () => session.beginRewrite(),
    });
    const unregisterFrame = registerPendingSave(flush);
    return () => {
      // What the editor holds is written as the pane goes (a rail switch),
      // and a close or a folder save that comes before that write has landed
      // still waits for it. A failed write has shown its notice already.
      const written = session.flush().catch(() => undefined);
      session.dispose();
      void written.finally(() => {
        unregisterStore();
        unregisterFrame();
      });
    };
  }, [session]);

  const id = current?.id;
  const content = current?.content;
  const kind = current?.kind;
  const title = current?.title ?? '';
  useEffect(() => {
    if (id === undefined || content === undefined || kind === undefined) return;
    session.sync({ id, content, kind, title });
  }, [session, id, content, kind, title]);

  return { session, status };
}
