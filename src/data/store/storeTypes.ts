// The shapes of the interface state the store shares between views.

export type RailId =
  | 'manuscript'
  | 'characters'
  | 'locations'
  | 'items'
  | 'factions'
  | 'lore'
  | 'research'
  | 'search'
  | 'spelling'
  | 'timeline'
  | 'compile'
  | 'formatter'
  | 'print';

export type InspectorTabKind = 'scene' | 'entity' | 'project' | 'progress' | 'copies' | 'settings';

export interface InspectorTab {
  id: string;
  label: string;
  kind: InspectorTabKind;
  /** Entry tabs only. */
  entityId?: string;
}

export const SCENE_TAB_ID = 'scene';
export const COPIES_TAB_ID = 'copies';
export const SCENE_TAB: Readonly<InspectorTab> = Object.freeze({ id: SCENE_TAB_ID, label: 'Scene', kind: 'scene' });

/** The match the editor shows; `nonce` is when it was asked for, so the same match can be asked for again. */
export interface ActiveMatch {
  documentId: string;
  index: number;
  nonce: number;
}

export interface UndoEntry {
  /** Shown after "Undid ". */
  label: string;
  /** Puts back the database state captured before the change. */
  apply: () => Promise<void>;
}

export interface Sprint {
  startedAt: number;
  minutes: number;
  goal: number | undefined;
  /** The manuscript's total words when the sprint started. */
  startWords: number;
  endedAt: number | undefined;
}

export type DocumentKind = 'scene' | 'matter' | 'note';

/** The scene, matter page or note the editor works on. */
export interface CurrentDocument {
  id: string;
  title: string;
  content: string;
  kind: DocumentKind;
}
