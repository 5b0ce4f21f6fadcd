// Front and back matter pages, timeline events, research notes, and the
// copies the author keeps of a scene, page or note.

import type { StateCreator } from 'zustand';

import { copyrightPageDoc } from '../content/copyrightPageDoc';
import { matterKind } from '../operations/matterKind';
import { deleteMatter, getMatter, insertMatter, putMatter, relocateMatter, updateMatter } from '../operations/matterPages';
import { deleteNote, getNote, insertNote, putNote, relocateNote, updateNote } from '../operations/notes';
import type { MatterItem, MatterPosition, Note, Patch, TimelineEvent } from '../records/records';
import { currentDocument } from '../operations/selectors';
import { readSnapshot, storeSnapshot } from '../operations/snapshots';
import { deleteEvent, getEvent, insertEvent, putEvent, relocateEvent, updateEvent, type EventFields } from '../operations/timelineEvents';
import { captureCopiesOf, restoreCopies } from '../undo/undoRecords';
import { flushEditor, rewriteStoredText } from './editorFlush';
import { addWithUndo, dataAction, markChanged } from './storeHelpers';
import { deletingLabel } from './manuscriptSlice';
import type { ProjectStore } from './useProjectStore';

export interface PagesActions {
  addMatter(position: MatterPosition, title: string): Promise<void>;
  /** `written` runs once the change is stored, before the project is read again after it. */
  patchMatter(id: string, patch: Patch<MatterItem>, written?: () => void): Promise<void>;
  removeMatter(id: string): Promise<void>;
  moveMatter(id: string, position: MatterPosition, index: number): Promise<void>;
  addEvent(fields?: EventFields, afterId?: string): Promise<void>;
  patchEvent(id: string, patch: Patch<TimelineEvent>): Promise<void>;
  removeEvent(id: string): Promise<void>;
  moveEvent(id: string, index: number): Promise<void>;
  addNote(): Promise<void>;
  /** `written` runs once the change is stored, before the project is read again after it. */
  patchNote(id: string, patch: Patch<Note>, written?: () => void): Promise<void>;
  removeNote(id: string): Promise<void>;
  moveNote(id: string, index: number): Promise<void>;
  takeSnapshot(label?: string): Promise<void>;
  restoreSnapshot(snapshotId: string): Promise<void>;
}

export const createPagesSlice: StateCreator<ProjectStore, [], [], PagesActions> = (set, get) => {
  const act = <T>(operation: () => Promise<T>, undo?: Parameters<typeof dataAction<T>>[3]) =>
    dataAction(get, set, operation, undo);

  return {
    async addMatter(position, title) {
      const project = get().manuscript?.project;
      const projectId = get().currentProjectId;
      if (projectId === undefined) return;
      const content =
        matterKind({ title }) === 'copyright' && project ? copyrightPageDoc(project, new Date().getFullYear()) : '';
      const id = await addWithUndo(get, set, 'matter', `adding ${title}`, () =>
        insertMatter(projectId, position, title, content),
      );
      set({ selectedMatterId: id });
    },

    patchMatter: (id, patch, written) => act(() => updateMatter(id, patch).then(written)),

    async removeMatter(id) {
      const captured = await getMatter(id);
      const copies = await captureCopiesOf([id]);
      await act(
        async () => {
          await deleteMatter(id);
          if (get().selectedMatterId === id) set({ selectedMatterId: undefined });
        },
        () =>
          captured && {
            label: deletingLabel(captured.title),
            apply: async () => {
              await putMatter(captured);
              await restoreCopies(copies);
            },
          },
      );
    },

    moveMatter: (id, position, index) => act(() => relocateMatter(id, position, index)),

    async addEvent(fields, afterId) {
      const projectId = get().currentProjectId;
      if (projectId === undefined) return;
      await addWithUndo(get, set, 'events', 'new event', () => insertEvent(projectId, fields, afterId));
    },

    patchEvent: (id, patch) => act(() => updateEvent(id, patch)),

    async removeEvent(id) {
      const captured = await getEvent(id);
      await act(
        () => deleteEvent(id),
        () => captured && { label: deletingLabel(captured.title), apply: () => putEvent(captured) },
      );
    },

    moveEvent: (id, index) => act(() => relocateEvent(id, index)),

    async addNote() {
      const projectId = get().currentProjectId;
      if (projectId === undefined) return;
      const id = await addWithUndo(get, set, 'notes', 'new note', () => insertNote(projectId));
      set({ selectedNoteId: id });
    },

    patchNote: (id, patch, written) => act(() => updateNote(id, patch).then(written)),

    async removeNote(id) {
      const captured = await getNote(id);
      const copies = await captureCopiesOf([id]);
      await act(
        async () => {
          await deleteNote(id);
          if (get().selectedNoteId === id) set({ selectedNoteId: undefined });
        },
        () =>
          captured && {
            label: deletingLabel(captured.title),
            apply: async () => {
              await putNote(captured);
              await restoreCopies(copies);
            },
          },
      );
    },

    moveNote: (id, index) => act(() => relocateNote(id, index)),

    async takeSnapshot(label) {
      await flushEditor();
      const projectId = get().currentProjectId;
      const document = currentDocument(get());
      if (projectId === undefined || !document) return;
      await storeSnapshot(projectId, document, label ?? '');
      markChanged(get, set);
      set({ notice: 'Snapshot kept.' });
    },

    restoreSnapshot: (snapshotId) =>
      rewriteStoredText(async () => {
        const projectId = get().currentProjectId;
        const document = currentDocument(get());
        const snapshot = await readSnapshot(snapshotId);
        if (projectId === undefined || !document || snapshot?.targetId !== document.id) return;
        await storeSnapshot(projectId, document, 'Before restoring', true);
        const { content, wordCount } = snapshot;
        if (document.kind === 'scene') await get().patchScene(document.id, { content, wordCount });
        else if (document.kind === 'matter') await get().patchMatter(document.id, { content });
        else await get().patchNote(document.id, { content });
        markChanged(get, set);
        set({ notice: 'Restored. The version you replaced was kept.' });
      }),
  };
};
