// Opening, creating, changing and removing projects, the provisional
// project of an import, and the saved state.

import type { StateCreator } from 'zustand';

import { createProject, deleteProject, listProjects, openProjectOrLatest, updateProject } from '../operations/projects';
import type { Patch, Project } from '../records/records';
import {
  forgetOpeningProjectId,
  loadLastProjectId,
  loadOpeningProjectId,
  saveLastProjectId,
  saveOpeningProjectId,
} from '../records/storePreferences';
import { storeImportedManuscript, type ImportedManuscript } from '../operations/storeImportedManuscript';
import { createLoader } from './loadProject';
import { forgetUnsavedChanges, hasUnsavedChanges } from '../folders/unsavedChanges';
import { dataAction, folderWritten, markChanged } from './storeHelpers';
import { SCENE_TAB, SCENE_TAB_ID } from './storeTypes';
import type { ProjectStore } from './useProjectStore';

export interface ProjectActions {
  load(): Promise<void>;
  /**
   * The first load: the project opened last, unless it did not get drawn at
   * the last start, and the start screen with a notice when it cannot be read.
   */
  startUp(): Promise<void>;
  /**
   * Opens a project as the start does, remembered as being opened until the
   * workspace has shown it; a failure brings back the start screen.
   */
  openWatched(project: Pick<Project, 'id' | 'title'>): Promise<void>;
  /** The start screen, every project still listed, with a notice. */
  showStartScreen(notice: string): Promise<void>;
  /** The workspace has drawn the project: it opens by itself at the next start. */
  projectShown(id: string): void;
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
  /**
   * The open project's folder has gone: the project keeps no folder, is
   * unsaved, and the author is asked about it. Ignored when the project has
   * another folder by now.
   */
  folderMissing(folder: string): void;
  /** The folder that had gone is back where it was, holding the project's last save. */
  folderFound(folder: string): void;
  /** The question about the folder that has gone is closed; the folder stays missing. */
  dismissMissingFolder(): void;
}

const FRESH_INSPECTOR = () => ({ tabs: [{ ...SCENE_TAB }], activeTabId: SCENE_TAB_ID });

export const notOpenedAgainNotice = (title: string) =>
  `“${title}” did not open at the last start, so it was not opened again.`;
export const couldNotOpenNotice = (title: string) => `“${title}” could not be opened; it is still listed here.`;

export const createProjectSlice: StateCreator<ProjectStore, [], [], ProjectActions> = (set, get) => ({
  load: createLoader(get, set),

  async startUp() {
    const stuck = loadOpeningProjectId();
    const project = await openProjectOrLatest(stuck ?? loadLastProjectId());
    if (project === undefined) {
      forgetOpeningProjectId();
      await get().load();
      return;
    }
    if (stuck === project.id) {
      await get().showStartScreen(notOpenedAgainNotice(project.title));
      return;
    }
    await get().openWatched(project);
  },

  async openWatched(project) {
    saveOpeningProjectId(project.id);
    try {
      await get().switchProject(project.id);
    } catch (error) {
      // The author gets the other books back; the caller reports the error.
      await get().showStartScreen(couldNotOpenNotice(project.title));
      throw error;
    }
  },

  async showStartScreen(notice) {
    const projects = await listProjects();
    set({
      manuscript: undefined,
      entities: [],
      matter: [],
      events: [],
      notes: [],
      projects,
      currentProjectId: undefined,
      selectedSceneId: undefined,
      selectedEntityId: undefined,
      selectedMatterId: undefined,
      selectedNoteId: undefined,
      bookSeededFor: undefined,
      undoStack: [],
      sprint: undefined,
      loading: false,
      notice,
      ...FRESH_INSPECTOR(),
    });
  },

  projectShown(id) {
    // Also when the one being opened is no longer the last project: another,
    // opened since from a file or a menu, is what the next start opens.
    const opening = loadOpeningProjectId();
    if (opening === id || opening !== loadLastProjectId()) forgetOpeningProjectId();
  },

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
    forgetUnsavedChanges(id);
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

  markDirty: () => { markChanged(get, set); },

  markSaved(folder, changesSeen) {
    const id = get().currentProjectId;
    const changedSince = id !== undefined && folderWritten(id, changesSeen);
    set({ filePath: folder, dirty: changedSince, lastSavedAt: Date.now(), missingFolder: undefined });
  },

  folderMissing(folder) {
    const { filePath } = get();
    if (filePath !== undefined && filePath !== folder) return;
    set({ filePath: undefined, dirty: true, missingFolder: folder });
  },

  folderFound(folder) {
    const id = get().currentProjectId;
    // Changes made while it was away are recorded, as they are across a switch.
    set({ filePath: folder, dirty: id !== undefined && hasUnsavedChanges(id), missingFolder: undefined });
  },

  dismissMissingFolder: () => { set({ missingFolder: undefined }); },
});
