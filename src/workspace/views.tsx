// Which view each rail shows. An area joins the workspace by adding its
// line here; a rail without a line has no button, so the rail never offers a
// view that does not exist.
//
// For each rail: `left` is the left panel, `centre` the centre panel (the
// manuscript area when absent) and `right` the right panel (the manuscript
// rail's when absent). The manuscript area shows one of MANUSCRIPT_BODIES.

import { undoDepth } from '@tiptap/pm/history';
import { lazy, type ComponentType } from 'react';

import type { RailId } from '../data/store/storeTypes';
import { currentEditor, ManuscriptEditor, storeStepIsNewer } from '../editor';
import { ImportBanner } from '../import/ImportBanner';
import { CorkboardView, OutlineView, SprintBar, SprintFinishedDialog, SprintTimer } from '../planning';

// The areas' parts the frame shows inside its own panels and dialogs. The
// frame takes every area's code through this file, so the areas can be told
// apart from the frame at a glance (lint holds the line).
export { CopiesCountLine, CopiesPanel, MatterList, ProgressPanel, SceneFieldsEditor, SceneFieldsSection } from '../planning';
export { SelectedMatterInspector, SprintAndProgressButtons, TOOL_BUTTON, ViewCopiesButton } from '../planning';
export { EntitySheet, EntryPicker } from '../story-bible';
export { removeLivePrintFolders } from '../print/livePrintFolders';
export { downloadFile } from '../publishing/objectUrls';
export { exportFileStem } from '../publishing/saveExport';

import { Inspector } from './inspector';
import { ManuscriptTree, StartScreen } from './sidebar';
import type { ManuscriptView } from '../ui/railItems';
import type { CentreViewProps, LeftPanelProps, ManuscriptBodyProps, RightPanelProps, StartScreenProps } from '../ui/viewProps';

export interface RailView {
  left?: ComponentType<LeftPanelProps>;
  centre?: ComponentType<CentreViewProps>;
  right?: ComponentType<RightPanelProps>;
}

// A view loaded when its rail is first opened, so start-up does not wait for
// the code of views the author has not asked for:
//   compile: { centre: lazyView(() => import('../publishing'), 'CompileView') }
function lazyView<P extends object, M extends Record<string, unknown>>(load: () => Promise<M>, name: keyof M & string) {
  return lazy(async () => ({ default: (await load())[name] as ComponentType<P> }));
}

const publishing = () => import('../publishing');
const planningRails = () => import('../planning/railPanels');
const storyBible = () => import('../story-bible/entityRails');
const print = () => import('../print');
const entityRail: RailView = { left: lazyView(storyBible, 'EntityListPanel'), centre: lazyView(storyBible, 'EntityViewPanel') };

export const RAIL_VIEWS: Readonly<Partial<Record<RailId, RailView>>> = {
  manuscript: { left: ManuscriptTree, right: Inspector },
  characters: entityRail,
  locations: entityRail,
  items: entityRail,
  factions: entityRail,
  lore: entityRail,
  compile: { left: lazyView(publishing, 'CompileIncludePanel'), centre: lazyView(publishing, 'CompileView') },
  formatter: {
    left: lazyView(publishing, 'BookContentPanel'),
    centre: lazyView(publishing, 'EbookFormattingView'),
    right: lazyView(publishing, 'BookStylePanel'),
  },
  print: {
    left: lazyView(publishing, 'BookContentPanel'),
    centre: lazyView(print, 'PrintFormattingView'),
    right: lazyView(() => import('../print/PrintSetupPanel'), 'PrintSetupPanel'),
  },
  search: { left: lazyView(() => import('../planning/search'), 'SearchPanel') },
  spelling: { left: lazyView(() => import('../editor/spelling'), 'SpellingPanel') },
  research: { left: lazyView(planningRails, 'NotesPanel') },
  timeline: { left: lazyView(planningRails, 'TimelineLeftPanel'), centre: lazyView(planningRails, 'TimelineCentreView') },
};

export const MANUSCRIPT_BODIES: Readonly<Partial<Record<ManuscriptView, ComponentType<ManuscriptBodyProps>>>> = {
  editor: ManuscriptEditor,
  corkboard: CorkboardView,
  outline: OutlineView,
};

/** The screen without a current project. */
export const START_SCREEN: ComponentType<StartScreenProps> = StartScreen;

/**
 * How many steps the live scene editor's own undo history holds, undefined
 * without a live editor: Ctrl+Z is the editor's while it has steps, then
 * the store's. None count while the store's newest step came after the
 * author's last change in the editor: Ctrl+Z then undoes that step.
 */
export const editorUndoDepth: () => number | undefined = () => {
  const editor = currentEditor();
  if (editor === undefined) return undefined;
  return storeStepIsNewer() ? 0 : Number(undoDepth(editor.state));
};

/** Reads a Word or Markdown manuscript into a new project; its buttons show once it is set. */
export const IMPORT_MANUSCRIPT: (() => void) | undefined = () => {
  void import('../import').then((m) => m.importManuscriptFile());
};

/** Shown above the workspace while an import is being arranged; `onImport` saves as and keeps it. */
export const IMPORT_BANNER: ComponentType<{ onImport: () => void }> | undefined = ImportBanner;

/** Always mounted in the workspace; it shows itself when a sprint has ended. */
export const SPRINT_FINISHED_DIALOG: ComponentType | undefined = SprintFinishedDialog;

/** The sprint strip at the top of the right panel, above every rail's panel. */
export const SPRINT_BAR: ComponentType | undefined = SprintBar;

/** The running sprint's clock, shown in a pill beside the focus-mode exit button. */
export const SPRINT_TIMER: ComponentType | undefined = SprintTimer;
