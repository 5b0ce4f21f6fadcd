// What the pane's buttons and keys do to the open document.

import type { Editor } from '@tiptap/core';
import { Selection } from '@tiptap/pm/state';

import { serializeDoc, type DocNode } from '../data/content/parseDoc';
import { useProjectStore } from '../data/store/useProjectStore';
import { entityTab } from '../story-bible';
import type { DocumentSession } from './documentSession';
import { editorWordCount, splitHalfWordCount } from './editorWords';
import { linkTextNode } from './linkNamesInDoc';
import { loadIntoEditor } from './loadIntoEditor';
import { mentionLookup, type MentionLookup } from './mentionTerms';
import { SPLIT_NEEDS_TEXT_NOTICE, splitDocument } from './splitDocument';

const store = () => useProjectStore.getState();

export async function splitSceneAt(editor: Editor, session: DocumentSession, named: boolean): Promise<void> {
  const sceneId = session.documentId;
  if (sceneId === undefined || session.documentKind !== 'scene') return;
  const { from, to } = editor.state.selection;
  const halves = splitDocument(editor.state.doc, from, to, named);
  if (!halves) {
    store().setNotice(SPLIT_NEEDS_TEXT_NOTICE);
    return;
  }
  const first = serializeDoc(halves.first.toJSON() as DocNode);
  const second = serializeDoc(halves.second.toJSON() as DocNode);
  // The split writes both halves itself; the pending autosave would write the whole scene back.
  session.markWritten(first);
  loadIntoEditor(editor, first, true);
  await store().splitScene(
    sceneId,
    { content: first, wordCount: editorWordCount(halves.first) },
    { title: halves.title, content: second, wordCount: splitHalfWordCount(halves.second) },
  );
}

/**
 * Links every known name in the editor's document in one undoable step,
 * which counts as an edit like any other. Only text nodes where a name
 * stands are replaced, each by text of the same length.
 */
export function linkNamesInEditor(editor: Editor, lookup: MentionLookup): void {
  editor.commands.command(({ tr, state }) => {
    state.doc.descendants((node, pos) => {
      if (!node.isText) return true;
      const pieces = linkTextNode(node.toJSON() as DocNode, lookup);
      if (pieces) tr.replaceWith(tr.mapping.map(pos), tr.mapping.map(pos + node.nodeSize), pieces.map((p) => state.schema.nodeFromJSON(p)));
      return false;
    });
    // Each replacement keeps the text's length: the selection stays where it was, not at a name's end.
    if (tr.docChanged) tr.setSelection(Selection.fromJSON(tr.doc, state.selection.toJSON()));
    return true;
  });
}

export async function findNamesInDocument(editor: Editor, session: DocumentSession): Promise<void> {
  linkNamesInEditor(editor, mentionLookup(store().entities));
  try {
    await session.save();
  } catch {
    // The failed write has its own notice, which stays.
    return;
  }
  store().setNotice('Scanned this scene for names.');
}

export async function insertPicture(editor: Editor): Promise<void> {
  const name = await store().insertNoteImage();
  if (name !== undefined) editor.chain().focus().insertBundleImage(name).run();
}

/** Opens the entry tab of a clicked mention. */
export function openMentionAt(target: EventTarget): void {
  if (!(target instanceof Element)) return;
  const id = target.closest('[data-entity-id]')?.getAttribute('data-entity-id');
  const entity = id ? store().entities.find((e) => e.id === id) : undefined;
  if (entity) store().openTab(entityTab(entity));
}
