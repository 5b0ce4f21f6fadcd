// The records kept in the `novel-app` database, field by field.
//
// Ids are random UUIDs (see `newId`), times are milliseconds since the Unix
// epoch, and siblings carry an integer `order` that is renumbered 0, 1, 2 …
// on every move or insertion at a position. Members marked optional may be
// absent from stored records; an update that sets one to `undefined` removes
// it.

export type SceneStatus = 'todo' | 'drafting' | 'done';
export const SCENE_STATUSES: readonly SceneStatus[] = ['todo', 'drafting', 'done'];

export type EntityType = 'character' | 'location' | 'item' | 'faction' | 'lore';

export type MatterPosition = 'front' | 'back';
export type MatterKind =
  | 'dedication'
  | 'epigraph'
  | 'copyright'
  | 'blank'
  | 'foreword'
  | 'preface'
  | 'prologueNote'
  | 'afterword'
  | 'acknowledgements'
  | 'aboutAuthor'
  | 'alsoBy';
export type ExportTarget = 'manuscript' | 'ebook' | 'print';

export type SceneFieldType = 'text' | 'list' | 'checkbox';
export interface SceneFieldDef {
  id: string;
  label: string;
  type: SceneFieldType;
  options?: string[];
}

export interface WordHistory {
  /** The manuscript total when the history began. */
  baseline: number;
  /** Local day key YYYY-MM-DD to the manuscript total recorded that day. */
  days: Record<string, number>;
}

export interface Project {
  id: string;
  title: string;
  author: string;
  targetWords: number;
  createdAt: number;
  updatedAt: number;
  provisional?: boolean;
  coverImage?: string;
  wordHistory?: WordHistory;
  // The book look, book content and print style are owned by the publishing
  // and print modules, which read them through their own normalisers; the
  // data layer stores whatever they hand it.
  bookStyle?: unknown;
  bookContent?: unknown;
  printStyle?: unknown;
  sceneFields?: SceneFieldDef[];
  dictionary?: string[];
}

export interface Part {
  id: string;
  projectId: string;
  title: string;
  order: number;
  targetWords: number;
}

export interface Chapter {
  id: string;
  projectId: string;
  partId: string;
  title: string;
  order: number;
  targetWords: number;
  numbered: boolean;
  /** The chapter's own print overrides; absent when it has none. */
  print?: unknown;
}

export interface Scene {
  id: string;
  projectId: string;
  chapterId: string;
  title: string;
  synopsis: string;
  content: string;
  status: SceneStatus;
  pov: string;
  wordCount: number;
  order: number;
  updatedAt: number;
  /** Custom scene-field values by field id; absent when there are none. */
  fields?: Record<string, string>;
}

export interface EntityField {
  id: string;
  group: string;
  label: string;
  value: string;
}

/** Stored once, on its owner; shown mirrored on the target. */
export interface EntityRelationship {
  id: string;
  targetId: string;
  label: string;
  inverseLabel: string;
  note: string;
}

export interface EntityImage {
  name: string;
  caption: string;
}

export interface Entity {
  id: string;
  projectId: string;
  type: EntityType;
  name: string;
  aliases: string[];
  role: string;
  summary: string;
  fields: EntityField[];
  relationships: EntityRelationship[];
  /** The creation time; entries are listed by name, never by this. */
  order: number;
  createdAt: number;
  updatedAt: number;
  portraitImage?: string;
  /** Pictures as records or bare file names (a bare name has no caption). */
  images?: (EntityImage | string)[];
}

export interface MatterItem {
  id: string;
  projectId: string;
  position: MatterPosition;
  kind?: MatterKind;
  title: string;
  content: string;
  order: number;
  included: boolean;
  /** Absent means both editions. */
  includeIn?: 'ebook' | 'print';
  updatedAt: number;
}

export interface TimelineEvent {
  id: string;
  projectId: string;
  title: string;
  whenLabel: string;
  description: string;
  entityIds: string[];
  sceneId?: string;
  order: number;
  updatedAt: number;
}

export interface Note {
  id: string;
  projectId: string;
  title: string;
  content: string;
  order: number;
  updatedAt: number;
}

export interface ProjectImage {
  projectId: string;
  name: string;
  bytes: Uint8Array;
  mime: string;
  addedAt: number;
}

export type SnapshotKind = 'scene' | 'matter' | 'note';

export interface Snapshot {
  id: string;
  projectId: string;
  targetId: string;
  targetKind: SnapshotKind;
  targetTitle: string;
  label: string;
  /** True for the copies taken by the program before a split or a restore. */
  auto: boolean;
  content: string;
  wordCount: number;
  takenAt: number;
}

export type ManuscriptChapter = Chapter & { scenes: Scene[] };
export type ManuscriptPart = Part & { chapters: ManuscriptChapter[] };

/** The open project as a tree, every level sorted by `order`. */
export interface Manuscript {
  project: Project;
  parts: ManuscriptPart[];
}

/**
 * A partial record for an update. An explicit `undefined` removes the member,
 * which is what Dexie's `update` does. Ids and the owning project never change
 * through a patch.
 */
export type Patch<T> = { [K in Exclude<keyof T, 'id' | 'projectId'>]?: T[K] | undefined };
