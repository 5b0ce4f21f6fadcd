// The local database `novel-app`, the working copy of every project.
//
// The schema is declared as seven versions, each only adding object stores,
// so a database written by an older build opens at the newest version with
// its records untouched. Dexie stores version n as IndexedDB version 10 × n.
// Primary keys are in-line and never generated; every index is a plain
// single-path index. Only the `projectId` indexes, `partId` of chapters,
// `chapterId` of scenes and `targetId` of snapshots are queried; the others
// are kept so that databases written and read by this schema agree.

import Dexie, { type Table } from 'dexie';

import type {
  Chapter,
  Entity,
  MatterItem,
  Note,
  Part,
  Project,
  ProjectImage,
  Scene,
  Snapshot,
  TimelineEvent,
} from './records';

export const DATABASE_NAME = 'novel-app';

/** The stores each schema version adds, version 1 first. */
export const SCHEMA_VERSIONS: readonly Readonly<Record<string, string>>[] = [
  {
    projects: 'id, title',
    parts: 'id, projectId, order',
    chapters: 'id, projectId, partId, order',
    scenes: 'id, projectId, chapterId, order',
  },
  { entities: 'id, projectId, type, name' },
  { matter: 'id, projectId, position, order' },
  { events: 'id, projectId, order, sceneId' },
  { notes: 'id, projectId, order' },
  { images: '[projectId+name], projectId' },
  { snapshots: 'id, projectId, targetId, takenAt' },
];

export type AppDb = Dexie & {
  projects: Table<Project, string>;
  parts: Table<Part, string>;
  chapters: Table<Chapter, string>;
  scenes: Table<Scene, string>;
  entities: Table<Entity, string>;
  matter: Table<MatterItem, string>;
  events: Table<TimelineEvent, string>;
  notes: Table<Note, string>;
  images: Table<ProjectImage, [string, string]>;
  snapshots: Table<Snapshot, string>;
};

/** A handle on the database of that name; it opens on first use. */
export function openAppDb(name: string = DATABASE_NAME): AppDb {
  // Tables are typed through the cast rather than class fields: class fields
  // would be initialised after Dexie's constructor and hide its tables.
  const db = new Dexie(name) as AppDb;
  SCHEMA_VERSIONS.forEach((stores, index) => {
    db.version(index + 1).stores(stores);
  });
  return db;
}

/** The one handle the interface uses for its whole life. */
export const appDb: AppDb = openAppDb();
