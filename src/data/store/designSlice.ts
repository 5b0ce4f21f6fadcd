// The compile settings, the book's design settings with their delayed
// write, and undo.

import type { StateCreator } from 'zustand';

import type { PrintStyle } from '../design/printStyle';
import type { BookContent } from '../design/bookContent';
import type { Look } from '../design/look';
import { saveCompileSettings, type CompileSettings } from '../records/compileSettings';
import { patchProjectSoon } from '../operations/patchProjectSoon';
import { rewriteStoredText } from './editorFlush';
import { UNDO_LIMIT } from './storeState';
import { UndoRefused, errorText, markChanged, reloadAsChanged } from './storeHelpers';
import type { UndoEntry } from './storeTypes';
import type { ProjectStore } from './useProjectStore';

export interface DesignActions {
  setCompile(partial: Partial<CompileSettings>): void;
  toggleChapterIncluded(chapterId: string): void;
  setBookStyle(look: Look): void;
  setPrintStyle(style: PrintStyle): void;
  setBookContent(partial: Partial<BookContent>): void;
  toggleBookChapter(chapterId: string): void;
  pushUndo(entry: UndoEntry): void;
  undo(): Promise<void>;
}

function toggled(ids: unknown, id: string): string[] {
  const list = Array.isArray(ids) ? ids.filter((x): x is string => typeof x === 'string') : [];
  return list.includes(id) ? list.filter((x) => x !== id) : [...list, id];
}

export const createDesignSlice: StateCreator<ProjectStore, [], [], DesignActions> = (set, get) => {
  const writeSoon = (projectId: string | undefined, patch: Parameters<typeof patchProjectSoon>[1]): void => {
    if (projectId === undefined) return;
    patchProjectSoon(projectId, patch, (error) => { set({ notice: errorText(error) }); });
  };

  return {
    setCompile(partial) {
      const compile = { ...get().compile, ...partial };
      saveCompileSettings(compile);
      set({ compile });
    },

    toggleChapterIncluded(chapterId) {
      get().setCompile({ excludedChapterIds: toggled(get().compile.excludedChapterIds, chapterId) });
    },

    setBookStyle(bookStyle) {
      set({ bookStyle });
      markChanged(get, set);
      writeSoon(get().currentProjectId, { bookStyle });
    },

    setPrintStyle(printStyle) {
      set({ printStyle });
      markChanged(get, set);
      writeSoon(get().manuscript?.project.id, { printStyle });
    },

    setBookContent(partial) {
      const bookContent = { ...get().bookContent, ...partial };
      set({ bookContent });
      markChanged(get, set);
      writeSoon(get().currentProjectId, { bookContent });
    },

    toggleBookChapter(chapterId) {
      get().setBookContent({ excludedChapterIds: toggled(get().bookContent.excludedChapterIds, chapterId) });
    },

    pushUndo: (entry) => { set((state) => ({ undoStack: [...state.undoStack, entry].slice(-UNDO_LIMIT) })); },

    undo: () =>
      rewriteStoredText(async () => {
        const entry = get().undoStack.at(-1);
        if (!entry) {
          set({ notice: 'Nothing to undo.' });
          return;
        }
        // Off the stack first, so a second press cannot apply it twice.
        set((state) => ({ undoStack: state.undoStack.filter((e) => e !== entry) }));
        try {
          await entry.apply();
        } catch (error) {
          if (!(error instanceof UndoRefused)) throw error;
          set({ notice: `Could not undo ${entry.label}: ${error.message}.` });
          return;
        }
        await reloadAsChanged(get, set);
        set({ notice: `Undid ${entry.label}` });
      }),
  };
};
