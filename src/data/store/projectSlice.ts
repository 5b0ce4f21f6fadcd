// Opening, creating, changing and removing projects, the provisional
// project of an import, and the saved state.

import type { StateCreator } from 'zustand';

import { createProject, deleteProject, listProjects, updateProject } from '../operations/projects';
import type { Patch, Project } from '../records/records';
import { saveLastProjectId } from '../records/storePreferences';
import { storeImportedManuscript, type ImportedManuscript } from '../operations/storeImportedManuscript';
import { createLoader } from './loadProject';
import { changeCount, dataAction, markChanged } from './storeHelpers';
import { SCENE_TAB, SCENE_TAB_ID } from './storeTypes';
import type { ProjectStore } from './useProjectStore';

export interface ProjectActions {
  load(): Promise<void>;
  switchProject(id: string): Promise<void>;
  newProject(title: string, author: string, targetWords: number): Promise<string>;
  patchProject(patch: Patch<Project>): Promise<void>;
  removeProject(id: string): Promise<void>;
  importManuscript(imported: ImportedManuscript): Promise<string>;
  setImportedFrom(name: string): void;
  setImportWarnings(warnings: string[]): void;
  discardImport(): Promise<void>;
  keepImport(): Promise<void>;
  markDirty(): void;
  /**
   * The folder written and the project saved. With `changesSeen` (the
   * change count read before the save read the database), a project changed
   * since stays unsaved.
   */
  markSaved(folder: string, changesSeen?: number): void;
}

const FRESH_INSPECTOR = () => ({ tabs: [{ ...SCENE_TAB }], activeTabId: SCENE_TAB_ID });

export const createProjectSlice: StateCreator<ProjectStore, [], [], ProjectActions> = (set, get) => ({
  load: createLoader(get, set),

  async switchProject(id) {
    saveLastProjectId(id);
    set({
      undoStack: [],
      currentProjectId: id,
      selectedSceneId: undefined,
      selectedEntityId: undefined,
      selectedMatterId: undefined,
      selectedNoteId: undefined,
      // A sprint counts one project's words; another project's total would make them nonsense.
      sprint: undefined,
      ...FRESH_INSPECTOR(),
    });
    await get().load();
  },

  async newProject(title, author, targetWords) {
    const project = await createProject(title, author, targetWords);
    await get().switchProject(project.id);
    return project.id;
  },

  async patchProject(patch) {
    const id = get().currentProjectId;
    if (id === undefined) return;
    await dataAction(get, set, () => updateProject(id, patch));
  },

  async removeProject(id) {
    await deleteProject(id);
    const newest = (await listProjects())[0];
    set({ currentProjectId: newest?.id, undoStack: [], sprint: undefined, ...FRESH_INSPECTOR() });
    await get().load();
  },

  importManuscript: (imported) => storeImportedManuscript(imported),
  setImportedFrom: (importedFrom) => { set({ importedFrom }); },
  setImportWarnings: (importWarnings) => { set({ importWarnings }); },

  async discardImport() {
    const project = get().manuscript?.project;
    if (project?.provisional !== true) return;
    await get().removeProject(project.id);
    set({ notice: 'Import discarded.' });
  },

  async keepImport() {
    await get().patchProject({ provisional: false });
  },

  markDirty: () => { markChanged(set); },

  markSaved(folder, changesSeen) {
    const changedSince = changesSeen !== undefined && changesSeen !== changeCount();
    set({ filePath: folder, dirty: changedSince, lastSavedAt: Date.now() });
  },
});
