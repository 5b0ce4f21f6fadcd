// The manuscript tree: parts, chapters and scenes, with moves, split and
// merge, and the scenes' custom field values and definitions.
//
// Structural changes capture what they are about to change and push an undo
// entry once the change has succeeded; edits of text and fields push none.

import type { StateCreator } from 'zustand';

import { deleteChapter, insertChapter, relocateChapter, updateChapter } from '../operations/chapters';
import { deletePart, insertPart, updatePart } from '../operations/parts';
import type { Chapter, Part, Patch, Scene, SceneStatus } from '../records/records';
import { deleteScene, getScene, insertScene, relocateScene, setSceneStatus, updateScene } from '../operations/scenes';
import type { FieldDefInput } from '../operations/sceneFields';
import { changeSceneFieldDef, deleteSceneFieldDef, writeSceneFieldDef, writeSceneFieldValue, type FieldDefChange } from '../operations/sceneFieldWrites';
import { findScene } from '../operations/selectors';
import { storeSnapshot } from '../operations/snapshots';
import { mergeSceneIntoPrevious, splitSceneRecord, type SplitFirstHalf, type SplitSecondHalf } from '../operations/splitSceneRecord';
import { captureMerge, captureSplit, captureSplitStart, unmergeScene, unsplitScene } from '../undo/undoMerge';
import { captureChapterPlacements, captureScenePlacements, restoreChapterPlacements, restoreScenePlacements } from '../undo/undoPlacements';
import {
  captureChapter,
  capturePart,
  captureScene,
  deleteChapterRecord,
  deletePartRecord,
  restoreChapter,
  restorePart,
  restoreScene,
} from '../undo/undoRecords';
import { rewriteStoredText } from './editorFlush';
import { UndoRefused, addWithUndo, dataAction, errorText, pushUndoWhileOpen, reloadAsChanged } from './storeHelpers';
import type { ProjectStore } from './useProjectStore';

export interface ManuscriptActions {
  addPart(title?: string): Promise<void>;
  patchPart(id: string, patch: Patch<Part>): Promise<void>;
  removePart(id: string): Promise<void>;
  addChapter(partId: string): Promise<void>;
  renameChapter(id: string, title: string): Promise<void>;
  patchChapter(id: string, patch: Patch<Chapter>): Promise<void>;
  removeChapter(id: string): Promise<void>;
  moveChapter(chapterId: string, toPartId: string, toIndex: number): Promise<void>;
  addScene(chapterId: string): Promise<void>;
  renameScene(id: string, title: string): Promise<void>;
  /** `written` runs once the change is stored, before the project is read again after it. */
  patchScene(id: string, patch: Patch<Scene>, written?: () => void): Promise<void>;
  setStatus(id: string, status: SceneStatus): Promise<void>;
  removeScene(id: string): Promise<void>;
  moveScene(sceneId: string, toChapterId: string, toIndex: number): Promise<void>;
  /**
   * `written` runs once both halves are stored, before the project is read
   * again. A failure shows its notice and rejects, leaving the scene whole.
   */
  splitScene(sceneId: string, firstPatch: SplitFirstHalf, second: SplitSecondHalf, written?: () => void): Promise<void>;
  mergeScene(sceneId: string): Promise<void>;
  setSceneField(sceneId: string, fieldId: string, value: string): Promise<void>;
  saveSceneFieldDef(def: FieldDefInput): Promise<void>;
  /** One edit of a stored definition: its label, type or choices, laid over the definition as stored. */
  changeSceneFieldDef(fieldId: string, change: FieldDefChange): Promise<void>;
  removeSceneFieldDef(fieldId: string): Promise<void>;
}

/** *deleting "Chapter one"* */
export function deletingLabel(title: string): string {
  return `deleting "${title}"`;
}

/** Why a split's undo was refused; shown after "Could not undo split: ". */
export const SCENES_WRITTEN_SINCE = 'the scenes have been written in since';

export const FIRST_SCENE_NOTICE = 'This is the first scene in its chapter — there is nothing above it.';

export const createManuscriptSlice: StateCreator<ProjectStore, [], [], ManuscriptActions> = (set, get) => {
  const act = <T>(operation: () => Promise<T>, undo?: Parameters<typeof dataAction<T>>[3]) =>
    dataAction(get, set, operation, undo);

  return {
    async addPart(title) {
      const projectId = get().currentProjectId;
      if (projectId === undefined) return;
      await act(
        () => insertPart(projectId, title),
        (id) => ({ label: 'new part', apply: () => deletePartRecord(id) }),
      );
    },

    patchPart: (id, patch) => act(() => updatePart(id, patch)),

    async removePart(id) {
      const captured = await capturePart(id);
      await act(
        () => deletePart(id),
        () => captured && { label: deletingLabel(captured.part.title), apply: () => restorePart(captured) },
      );
    },

    async addChapter(partId) {
      const projectId = get().currentProjectId;
      if (projectId === undefined) return;
      await act(
        () => insertChapter(projectId, partId),
        (id) => ({ label: 'new chapter', apply: () => deleteChapterRecord(id) }),
      );
    },

    renameChapter: (id, title) => act(() => updateChapter(id, { title })),
    patchChapter: (id, patch) => act(() => updateChapter(id, patch)),

    async removeChapter(id) {
      const captured = await captureChapter(id);
      await act(
        () => deleteChapter(id),
        () => captured && { label: deletingLabel(captured.chapter.title), apply: () => restoreChapter(captured) },
      );
    },

    async moveChapter(chapterId, toPartId, toIndex) {
      const fromPart = get().manuscript?.parts.find((p) => p.chapters.some((c) => c.id === chapterId));
      const placements = fromPart ? await captureChapterPlacements([fromPart.id, toPartId]) : undefined;
      await act(
        () => relocateChapter(chapterId, toPartId, toIndex),
        () => placements && { label: 'moving a chapter', apply: () => restoreChapterPlacements(placements) },
      );
    },

    async addScene(chapterId) {
      const projectId = get().currentProjectId;
      if (projectId === undefined) return;
      const id = await addWithUndo(get, set, 'scenes', 'new scene', () => insertScene(projectId, chapterId));
      set({ selectedSceneId: id });
    },

    renameScene: (id, title) => act(() => updateScene(id, { title })),
    patchScene: (id, patch, written) => act(() => updateScene(id, patch).then(written)),
    setStatus: (id, status) => act(() => setSceneStatus(id, status)),

    async removeScene(id) {
      const captured = await captureScene(id);
      await act(
        async () => {
          await deleteScene(id);
          // Cleared before the reload, which then selects the book's first scene.
          if (get().selectedSceneId === id) set({ selectedSceneId: undefined });
        },
        () => captured && { label: deletingLabel(captured.scene.title), apply: () => restoreScene(captured) },
      );
    },

    async moveScene(sceneId, toChapterId, toIndex) {
      const stored = await getScene(sceneId);
      const placements = stored ? await captureScenePlacements([stored.chapterId, toChapterId]) : undefined;
      await act(
        () => relocateScene(sceneId, toChapterId, toIndex),
        () => placements && { label: 'moving a scene', apply: () => restoreScenePlacements(placements) },
      );
    },

    async splitScene(sceneId, firstPatch, second, written) {
      const projectId = get().currentProjectId;
      if (projectId === undefined || !findScene(get().manuscript, sceneId)) return;
      let newId: string | undefined;
      let start: Awaited<ReturnType<typeof captureSplitStart>>;
      try {
        start = await captureSplitStart(sceneId);
        if (!start) return;
        const { scene } = start;
        await storeSnapshot(projectId, { id: scene.id, kind: 'scene', title: scene.title, content: scene.content }, 'Before splitting', true);
        newId = await splitSceneRecord(sceneId, firstPatch, second);
      } catch (error) {
        set({ notice: errorText(error) });
        throw error;
      }
      if (newId === undefined) return;
      written?.();
      const state = await captureSplit(start, newId);
      if (state) {
        pushUndoWhileOpen(get, projectId, {
          label: 'split',
          apply: async () => {
            if (!(await unsplitScene(state))) throw new UndoRefused(SCENES_WRITTEN_SINCE);
          },
        });
      }
      await reloadAsChanged(get, set);
      set({ selectedSceneId: newId });
    },

    mergeScene: (sceneId) => {
      // Read before the editor's typing is written: the undo entry belongs to the project open now.
      const { manuscript, currentProjectId } = get();
      return rewriteStoredText(async () => {
        const chapter = manuscript?.parts.flatMap((p) => p.chapters).find((c) => c.scenes.some((s) => s.id === sceneId));
        if (!chapter) return;
        const index = chapter.scenes.findIndex((s) => s.id === sceneId);
        const treePrevious = chapter.scenes[index - 1];
        // The scenes are read as stored, which the merge itself works on: the
        // tree may lag behind an autosave that has just written.
        const state = treePrevious && (await captureMerge(treePrevious.id, sceneId));
        const intoId = await mergeSceneIntoPrevious(sceneId);
        if (intoId === undefined) {
          set({ notice: FIRST_SCENE_NOTICE });
          return;
        }
        if (state?.previous.id === intoId) {
          pushUndoWhileOpen(get, currentProjectId, {
            label: 'merge',
            apply: async () => {
              if (!(await unmergeScene(state))) throw new UndoRefused('the scene has been written in since');
            },
          });
        }
        await reloadAsChanged(get, set);
        set({ selectedSceneId: intoId });
      });
    },

    async setSceneField(sceneId, fieldId, value) {
      if (!findScene(get().manuscript, sceneId)) return;
      await act(() => writeSceneFieldValue(sceneId, fieldId, value));
    },

    async saveSceneFieldDef(def) {
      const projectId = get().manuscript?.project.id;
      if (projectId === undefined) return;
      await act(() => writeSceneFieldDef(projectId, def));
    },

    async changeSceneFieldDef(fieldId, change) {
      const projectId = get().manuscript?.project.id;
      if (projectId === undefined) return;
      await act(() => changeSceneFieldDef(projectId, fieldId, change));
    },

    async removeSceneFieldDef(fieldId) {
      const projectId = get().manuscript?.project.id;
      if (projectId === undefined) return;
      await act(() => deleteSceneFieldDef(projectId, fieldId));
    },
  };
};
