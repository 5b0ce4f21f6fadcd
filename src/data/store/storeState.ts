// The members of the project store and their values when the interface
// starts.

import { normalizePrintStyle } from '../design/normalizePrintStyle';
import type { PrintStyle } from '../design/printStyle';
import { loadCompileSettings, type CompileSettings } from '../records/compileSettings';
import { normalizeBookContent, type BookContent } from '../design/bookContent';
import { normalizeLook, type Look } from '../design/look';
import type { Entity, Manuscript, MatterItem, Note, Project, TimelineEvent } from '../records/records';
import { loadCollapsedChapters } from '../records/storePreferences';
import { SCENE_TAB, SCENE_TAB_ID, type ActiveMatch, type InspectorTab, type RailId, type Sprint, type UndoEntry } from './storeTypes';

export interface ProjectData {
  /** False once the first load has finished. */
  loading: boolean;
  /** Every project, newest `updatedAt` first. */
  projects: Project[];
  currentProjectId: string | undefined;
  manuscript: Manuscript | undefined;
  selectedSceneId: string | undefined;
  collapsedChapters: ReadonlySet<string>;
  /** What the print views show: "front", a chapter id or "back". */
  printSection: string;
  /** By name. */
  entities: Entity[];
  selectedEntityId: string | undefined;
  /** By `order`, both positions in one list. */
  matter: MatterItem[];
  /** Takes precedence over the scene in the editor. */
  selectedMatterId: string | undefined;
  events: TimelineEvent[];
  notes: Note[];
  selectedNoteId: string | undefined;
  /** The one-line message shown as a toast. */
  notice: string | undefined;
  rail: RailId;
  searchQuery: string;
  searchCaseSensitive: boolean;
  searchWholeWord: boolean;
  activeMatch: ActiveMatch | undefined;
  /** The newest entries last; at most `UNDO_LIMIT`. */
  undoStack: UndoEntry[];
  autoLink: boolean;
  compile: CompileSettings;
  // The book look, book content and print style as their normalisers read
  // them.
  bookStyle: Look;
  bookContent: BookContent;
  printStyle: PrintStyle;
  /** The project whose design settings were last copied into the store. */
  bookSeededFor: string | undefined;
  /** The open project's folder; without one, pictures cannot be added. */
  filePath: string | undefined;
  /** Changes not yet written to the folder. */
  dirty: boolean;
  lastSavedAt: number | undefined;
  /**
   * The open project's folder, found gone (moved, renamed or deleted), while
   * the author is being asked what to do about it.
   */
  missingFolder: string | undefined;
  tabs: InspectorTab[];
  activeTabId: string;
  importedFrom: string;
  importWarnings: string[];
  focusMode: boolean;
  sprint: Sprint | undefined;
}

export const UNDO_LIMIT = 50;

export function initialProjectData(): ProjectData {
  return {
    loading: true,
    projects: [],
    currentProjectId: undefined,
    manuscript: undefined,
    selectedSceneId: undefined,
    collapsedChapters: loadCollapsedChapters(),
    printSection: '',
    entities: [],
    selectedEntityId: undefined,
    matter: [],
    selectedMatterId: undefined,
    events: [],
    notes: [],
    selectedNoteId: undefined,
    notice: undefined,
    rail: 'manuscript',
    searchQuery: '',
    searchCaseSensitive: false,
    searchWholeWord: true,
    activeMatch: undefined,
    undoStack: [],
    autoLink: true,
    compile: loadCompileSettings(),
    bookStyle: normalizeLook(undefined),
    bookContent: normalizeBookContent(undefined),
    printStyle: normalizePrintStyle(undefined, undefined),
    bookSeededFor: undefined,
    filePath: undefined,
    dirty: false,
    lastSavedAt: undefined,
    missingFolder: undefined,
    tabs: [{ ...SCENE_TAB }],
    activeTabId: SCENE_TAB_ID,
    importedFrom: '',
    importWarnings: [],
    focusMode: false,
    sprint: undefined,
  };
}
