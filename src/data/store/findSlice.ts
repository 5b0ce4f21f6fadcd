// Find and replace across the open project.

import type { StateCreator } from 'zustand';

import { replaceAcrossProject, replaceOneMatch, type ReplaceOptions, type ReplaceResult, type ReplaceScope } from '../content/replaceAcrossProject';
import { captureReplaceOneState, captureReplaceState, restoreReplaceState } from '../undo/undoReplace';
import { rewriteStoredText } from './editorFlush';
import { dataAction, pushUndoWhileOpen, reloadAsChanged } from './storeHelpers';
import type { ProjectStore } from './useProjectStore';

export interface FindActions {
  setSearchQuery(text: string): void;
  setSearchOption(name: 'caseSensitive' | 'wholeWord', value: boolean): void;
  focusMatch(sceneId: string, index: number): void;
  focusMatterMatch(matterId: string, index: number): void;
  replaceAcross(
    expression: RegExp,
    replacement: string,
    options: ReplaceOptions,
    scope?: ReplaceScope,
  ): Promise<ReplaceResult>;
  replaceOne(documentId: string, expression: RegExp, replacement: string, n: number): Promise<boolean>;
}

/** *replacing 1 match*, *replacing 3 matches* */
export function replacingLabel(occurrences: number): string {
  return `replacing ${String(occurrences)} ${occurrences === 1 ? 'match' : 'matches'}`;
}

export const createFindSlice: StateCreator<ProjectStore, [], [], FindActions> = (set, get) => ({
  setSearchQuery: (searchQuery) => { set({ searchQuery, activeMatch: undefined }); },

  setSearchOption: (name, value) => { set(name === 'caseSensitive' ? { searchCaseSensitive: value } : { searchWholeWord: value }); },

  focusMatch: (sceneId, index) => { set({ selectedSceneId: sceneId, selectedMatterId: undefined, activeMatch: { documentId: sceneId, index, nonce: Date.now() } }); },

  focusMatterMatch: (matterId, index) => { set({ selectedMatterId: matterId, activeMatch: { documentId: matterId, index, nonce: Date.now() } }); },

  replaceAcross: (expression, replacement, options, scope) =>
    rewriteStoredText(async () => {
      const projectId = get().manuscript?.project.id;
      if (projectId === undefined) return { places: 0, occurrences: 0 };
      const find = { expression, replacement, options };
      const captured = await captureReplaceState(projectId, scope, find);
      // The project is marked unsaved even when nothing matched.
      return dataAction(
        get,
        set,
        () => replaceAcrossProject(projectId, expression, replacement, options, scope),
        (result) =>
          result.places > 0 ? { label: replacingLabel(result.occurrences), apply: () => restoreReplaceState(captured) } : undefined,
      );
    }),

  async replaceOne(documentId, expression, replacement, n) {
    const { manuscript, currentProjectId } = get();
    if (!manuscript) return false;
    return rewriteStoredText(async () => {
      const captured = await captureReplaceOneState(documentId, expression, replacement, n);
      if (!(await replaceOneMatch(documentId, expression, replacement, n))) return false;
      pushUndoWhileOpen(get, currentProjectId, { label: 'replacing a match', apply: () => restoreReplaceState(captured) });
      await reloadAsChanged(get, set);
      return true;
    });
  },
});
