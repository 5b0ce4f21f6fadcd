// What the pane's buttons and keys do to the open document.

import type { Editor } from '@tiptap/core';
import { Fragment, type Node as PmNode } from '@tiptap/pm/model';
import { Selection } from '@tiptap/pm/state';

import { serializeDoc, type DocNode } from '../data/content/parseDoc';
import { useProjectStore } from '../data/store/useProjectStore';
import { entityTab } from '../story-bible';
import type { DocumentSession } from './documentSession';
import { editorWordCount, splitHalfWordCount } from './editorWords';
import { linkedStretches } from './linkNamesInDoc';
import { loadIntoEditor } from './loadIntoEditor';
import { mentionLookup, type MentionLookup } from './mentionTerms';
import { SPLIT_NEEDS_TEXT_NOTICE, splitDocument } from './splitDocument';

const store = () => useProjectStore.getState();

/**
 * Splits the open scene at the selection. The editor changes only once both
 * halves are stored: a failed split (its notice shown by the store) leaves
 * the scene whole in the editor and its edits still to be saved.
 */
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
  // Both halves are written by the split itself: an autosave of the whole
  // scene landing after it would put the second half back into the first.
  const held = session.holdAutosave();
  try {
    await store().splitScene(
      sceneId,
      { content: first, wordCount: editorWordCount(halves.first) },
      { title: halves.title, content: second, wordCount: splitHalfWordCount(halves.second) },
      () => {
        session.markWritten(first);
        loadIntoEditor(editor, first, true);
      },
    );
  } catch {
    // The store has shown the failure as a notice; the scene stays as it was.
  } finally {
    held.release();
  }
}

/** The node with the names in its text linked, or undefined where none stands. */
function linkedNode(node: PmNode, link: (text: PmNode) => PmNode[] | undefined): PmNode | undefined {
  let changed = false;
  const children: PmNode[] = [];
  for (let i = 0; i < node.childCount; i += 1) {
    const child = node.child(i);
    const linked = child.isText ? link(child) : child.isLeaf ? undefined : linkedNode(child, link);
    if (linked) changed = true;
    children.push(...(Array.isArray(linked) ? linked : [linked ?? child]));
  }
  return changed ? node.copy(Fragment.fromArray(children)) : undefined;
}

/**
 * Links every known name in the editor's document in one undoable step,
 * which counts as an edit like any other. The step spans the blocks from the
 * first to the last where a name stands; the blocks without one are kept as
 * they were (so is their drawing), and every text keeps its length.
 */
export function linkNamesInEditor(editor: Editor, lookup: MentionLookup): void {
  editor.commands.command(({ tr, state }) => {
    const mention = state.schema.marks.mention;
    const link = (node: PmNode) => {
      const text = node.text ?? '';
      const stretches = !mention || node.marks.some((m) => m.type === mention) ? undefined : linkedStretches(text, lookup);
      return stretches?.map(({ from, to, term }) => {
        const marks = term ? mention?.create({ entityId: term.entityId, entityType: term.entityType }).addToSet(node.marks) : node.marks;
        return state.schema.text(text.slice(from, to), marks);
      });
    };
    // The blocks from the first with a name to the last, and where they stand.
    const blocks: PmNode[] = [];
    let from: number | undefined;
    let to = 0;
    let kept = 0;
    state.doc.forEach((block, offset) => {
      const linked = block.isLeaf ? undefined : linkedNode(block, link);
      if (from === undefined && !linked) return;
      from ??= offset;
      blocks.push(linked ?? block);
      if (linked) {
        to = offset + block.nodeSize;
        kept = blocks.length;
      }
    });
    if (from === undefined) return true;
    tr.replaceWith(from, to, blocks.slice(0, kept));
    // Every text keeps its length: the selection stays where it was, not at the step's end.
    tr.setSelection(Selection.fromJSON(tr.doc, state.selection.toJSON()));
    // Names only: no address is typed here, so the link extension need not
    // search every changed paragraph for one.
    tr.setMeta('preventAutolink', true);
    return true;
  });
}

export async function findNamesInDocument(editor: Editor, session: DocumentSession): Promise<void> {
  linkNamesInEditor(editor, mentionLookup(store().entities));
  // Said as soon as the linked text is stored, without waiting for the whole
  // project to be read again after it. A failed write has its own notice.
  await session
    .save(() => { store().setNotice('Scanned this scene for names.'); })
    .catch(() => undefined);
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
