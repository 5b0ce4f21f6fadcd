// Selection, the inspector's tabs, the rail and other interface state that
// several views share, and the writing sprint.

import type { StateCreator } from 'zustand';

import { findScene, totalWords } from '../operations/selectors';
import { saveCollapsedChapters } from '../records/storePreferences';
import { COPIES_TAB_ID, SCENE_TAB_ID, type InspectorTab, type RailId } from './storeTypes';
import type { ProjectStore } from './useProjectStore';

export interface InterfaceActions {
  selectScene(id: string): void;
  selectMatter(id: string | undefined): void;
  selectNote(id: string | undefined): void;
  selectEntity(id: string | undefined): void;
  setPrintSection(id: string): void;
  toggleChapterCollapsed(chapterId: string): void;
  setRail(rail: RailId): void;
  setNotice(text: string | undefined): void;
  setAutoLink(on: boolean): void;
  setFocusMode(on: boolean): void;
  openTab(tab: InspectorTab): void;
  closeTab(id: string): void;
  selectTab(id: string): void;
  startSprint(minutes: number, goal: number | undefined): void;
  stopSprint(): void;
  finishSprint(): void;
  clearSprint(): void;
}

/** The tabs without the Copies tab; the Scene tab is shown when Copies was. */
export function withoutCopiesTab(state: Pick<ProjectStore, 'tabs' | 'activeTabId'>): Pick<ProjectStore, 'tabs' | 'activeTabId'> {
  if (!state.tabs.some((t) => t.id === COPIES_TAB_ID)) return state;
  return {
    tabs: state.tabs.filter((t) => t.id !== COPIES_TAB_ID),
    activeTabId: state.activeTabId === COPIES_TAB_ID ? SCENE_TAB_ID : state.activeTabId,
  };
}

/** The tab shown after closing the shown one: the one now at its place, else the one before, else none. */
function tabShownAfterClosing(tabs: readonly InspectorTab[], closedAt: number): string {
  return (tabs[closedAt] ?? tabs[closedAt - 1] ?? tabs[0])?.id ?? '';
}

const MINUTE_MS = 60_000;

export const createInterfaceSlice: StateCreator<ProjectStore, [], [], InterfaceActions> = (set, get) => ({
  selectScene(id) {
    const state = get();
    const chapterId = findScene(state.manuscript, id)?.chapterId;
    const unfold = chapterId !== undefined && state.collapsedChapters.has(chapterId);
    let collapsedChapters = state.collapsedChapters;
    if (unfold) {
      const next = new Set(collapsedChapters);
      next.delete(chapterId);
      saveCollapsedChapters(next);
      collapsedChapters = next;
    }
    set({ ...withoutCopiesTab(state), selectedSceneId: id, selectedMatterId: undefined, collapsedChapters });
  },

  selectMatter: (id) => { set((state) => ({ ...withoutCopiesTab(state), selectedMatterId: id })); },
  selectNote: (id) => { set((state) => ({ ...withoutCopiesTab(state), selectedNoteId: id })); },
  selectEntity: (selectedEntityId) => { set({ selectedEntityId }); },
  setPrintSection: (printSection) => { set({ printSection }); },

  toggleChapterCollapsed(chapterId) {
    const next = new Set(get().collapsedChapters);
    if (!next.delete(chapterId)) next.add(chapterId);
    saveCollapsedChapters(next);
    set({ collapsedChapters: next });
  },

  setRail: (rail) => { set({ rail }); },
  setNotice: (notice) => { set({ notice }); },
  setAutoLink: (autoLink) => { set({ autoLink }); },
  setFocusMode: (focusMode) => { set({ focusMode }); },

  openTab: (tab) => { set((state) => ({
      tabs: state.tabs.some((t) => t.id === tab.id) ? state.tabs : [...state.tabs, tab],
      activeTabId: tab.id,
    })); },

  closeTab(id) {
    if (id === SCENE_TAB_ID) return;
    set((state) => {
      const at = state.tabs.findIndex((t) => t.id === id);
      if (at < 0) return {};
      const tabs = state.tabs.filter((t) => t.id !== id);
      return { tabs, activeTabId: state.activeTabId === id ? tabShownAfterClosing(tabs, at) : state.activeTabId };
    });
  },

  selectTab: (activeTabId) => { set({ activeTabId }); },

  startSprint: (minutes, goal) => { set((state) => ({
      sprint: { startedAt: Date.now(), minutes, goal, startWords: totalWords(state.manuscript), endedAt: undefined },
    })); },

  stopSprint: () => { set((state) => (state.sprint && state.sprint.endedAt === undefined ? { sprint: { ...state.sprint, endedAt: Date.now() } } : {})); },

  finishSprint: () => { set((state) =>
      state.sprint && state.sprint.endedAt === undefined
        ? { sprint: { ...state.sprint, endedAt: state.sprint.startedAt + state.sprint.minutes * MINUTE_MS } }
        : {},
    ); },

  clearSprint: () => { set({ sprint: undefined }); },
});
