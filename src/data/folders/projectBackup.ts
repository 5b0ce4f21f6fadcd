// The project file: one JSON document holding a whole project, written into
// project folders as `project.json` and also read as a backup file.
//
// Versions 1 to 5 are read the same way (lists and members added by later
// versions take their defaults); version 5 is written. A file made by hand or
// by another tool is read as soundly as it can be: members nested too deeply
// are left out, repeated ids made unique, and scenes and chapters that point
// at nothing gathered where the author can see them. Pictures are not in the
// file: they live in the folder's `images` and the database's picture copies.
// Restoring a file replaces the project's records in one transaction, after
// checking that every record is one of that project's, so a file can never
// write into another project; a record whose id another project uses is
// restored under a fresh id.

import type { Table } from 'dexie';

import { appDb } from '../records/db';
import { clearProjectRecords, projectStores } from '../operations/projects';
import { nestsTooDeeply } from '../content/parseDoc';
import { MAX_MEMBER_DEPTH, tooDeepMembers, withRecordDefaults } from '../records/recordDefaults';
import { freshIdsFor, RECORD_LISTS, renumberRepeatedIds, withIdsMoved } from './backupIds';
import { parseBoundedJson } from './boundedJson';
import { gatherStrayRecords, RECOVERED_TITLE } from './strayRecords';
import type {
  Chapter,
  Entity,
  MatterItem,
  Note,
  Part,
  Project,
  Scene,
  Snapshot,
  TimelineEvent,
} from '../records/records';

export const BACKUP_FORMAT = 'novel-app-backup';
export const BACKUP_VERSION = 5;
const READABLE_VERSIONS: readonly number[] = [1, 2, 3, 4, 5];

export const NOT_JSON_MESSAGE = 'That file is not valid JSON.';
export const NOT_OURS_MESSAGE = 'That file was not exported from this app.';
export const MISSING_DATA_MESSAGE = 'That backup file is missing data.';
export const TOO_DEEP_MESSAGE = 'That file holds text nested too deeply to open.';

/** Members in the order they are written. */
export interface ProjectBackup {
  format: typeof BACKUP_FORMAT;
  version: number;
  exportedAt: string;
  project: Project;
  parts: Part[];
  chapters: Chapter[];
  scenes: Scene[];
  entities: Entity[];
  matter: MatterItem[];
  events: TimelineEvent[];
  notes: Note[];
  snapshots: Snapshot[];
}

const LISTS = RECORD_LISTS;

/**
 * Levels of the file text read as written: the file, a list, a record and
 * a member nested `MAX_MEMBER_DEPTH` deep, and one more, so that a member
 * cut at this level is always found too deep and dropped whole.
 */
const FILE_LEVELS = MAX_MEMBER_DEPTH + 4;

/** What reading a file had to mend, for the notice that opens it. */
export interface BackupRepairs {
  /** Record members left out for nesting too deeply. */
  deepMembers: number;
  /** Records gathered under "Recovered". */
  scenesGathered: number;
  chaptersGathered: number;
}

const repairsOf = new WeakMap<object, BackupRepairs>();

/** What reading the file mended; nothing for a backup that was not read from a file. */
export function backupRepairs(backup: ProjectBackup): BackupRepairs {
  return repairsOf.get(backup) ?? { deepMembers: 0, scenesGathered: 0, chaptersGathered: 0 };
}

const plural = (n: number, word: string): string => `${String(n)} ${word}${n === 1 ? '' : 's'}`;

/** The sentences telling the author what reading the file mended; empty when nothing. */
export function repairsNotice(repairs: BackupRepairs): string {
  const sentences: string[] = [];
  const gathered = [
    ...(repairs.scenesGathered > 0 ? [plural(repairs.scenesGathered, 'scene')] : []),
    ...(repairs.chaptersGathered > 0 ? [plural(repairs.chaptersGathered, 'chapter')] : []),
  ];
  if (gathered.length > 0) {
    const were = repairs.scenesGathered + repairs.chaptersGathered === 1 ? 'was' : 'were';
    sentences.push(`${gathered.join(' and ')} without a place in the manuscript ${were} put under "${RECOVERED_TITLE}" at its end.`);
  }
  if (repairs.deepMembers > 0) {
    const were = repairs.deepMembers === 1 ? 'was' : 'were';
    sentences.push(`${plural(repairs.deepMembers, 'stored setting')} nested too deeply to keep ${were} left out.`);
  }
  return sentences.join(' ');
}

export async function exportProjectBackup(projectId: string): Promise<ProjectBackup> {
  return appDb.transaction('r', [appDb.projects, ...projectStores()], async () => {
    const project = await appDb.projects.get(projectId);
    if (!project) throw new Error('Project not found');
    // Read through the projectId index, so each list comes by id within the project.
    const of = <T>(table: Table<T, string>): Promise<T[]> => table.where('projectId').equals(projectId).toArray();
    const [parts, chapters, scenes, entities, matter, events, notes, snapshots] = await Promise.all([
      of<Part>(appDb.parts),
      of<Chapter>(appDb.chapters),
      of<Scene>(appDb.scenes),
      of<Entity>(appDb.entities),
      of<MatterItem>(appDb.matter),
      of<TimelineEvent>(appDb.events),
      of<Note>(appDb.notes),
      of<Snapshot>(appDb.snapshots),
    ]);
    return {
      format: BACKUP_FORMAT,
      version: BACKUP_VERSION,
      exportedAt: new Date().toISOString(),
      project,
      parts,
      chapters,
      scenes,
      entities,
      matter,
      events,
      notes,
      snapshots,
    };
  });
}

/** The text written as `project.json`: indented by two spaces, no final line break. */
export function backupText(backup: ProjectBackup): string {
  return JSON.stringify(backup, null, 2);
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Whether every record has a text id and belongs to the file's own project.
 * A record of another project, or one without an id, would otherwise be
 * written into a project the author never opened.
 */
export function backupRecordsBelong(backup: Pick<ProjectBackup, 'project' | (typeof LISTS)[number]>): boolean {
  const project: unknown = backup.project;
  if (!isObject(project) || typeof project.id !== 'string') return false;
  return LISTS.every((list) => {
    const records: unknown = backup[list];
    return (
      Array.isArray(records) &&
      records.every((r: unknown) => isObject(r) && typeof r.id === 'string' && r.projectId === project.id)
    );
  });
}

/** A version written as text ("5") is read as its number. */
function versionNumber(version: unknown): unknown {
  return typeof version === 'string' && /^\s*\d+\s*$/.test(version) ? Number(version) : version;
}

/** The version as the refusal names it: short, whatever the file holds there. */
function versionText(version: unknown): string {
  if (Array.isArray(version)) return 'a list';
  if (typeof version === 'object' && version !== null) return 'an object';
  const text = String(version);
  return text.length > 20 ? `${text.slice(0, 20)}…` : text;
}

/** Leaves out every record member that nests too deeply; answers how many. */
function dropDeepMembers(records: Record<string, unknown>[]): number {
  let dropped = 0;
  for (const record of records) {
    for (const key of tooDeepMembers(record)) {
      Reflect.deleteProperty(record, key);
      dropped += 1;
    }
  }
  return dropped;
}

/** Reads a project file, or fails with the message the author sees. */
export function parseProjectBackup(text: string): ProjectBackup {
  let read: ReturnType<typeof parseBoundedJson>;
  try {
    read = parseBoundedJson(text, FILE_LEVELS);
  } catch {
    throw new Error(NOT_JSON_MESSAGE);
  }
  const value = read.value;
  if (!isObject(value) || value.format !== BACKUP_FORMAT) throw new Error(NOT_OURS_MESSAGE);
  const version = versionNumber(value.version);
  if (typeof version !== 'number' || !READABLE_VERSIONS.includes(version)) {
    throw new Error(`Unsupported backup version: ${versionText(value.version)}`);
  }
  const backup: Record<string, unknown> = { ...value, version };
  for (const list of ['entities', 'matter', 'events', 'notes', 'snapshots'] as const) {
    if (!Array.isArray(backup[list])) backup[list] = [];
  }
  const complete = isObject(backup.project) && ['parts', 'chapters', 'scenes'].every((l) => Array.isArray(backup[l]));
  if (!complete || !backupRecordsBelong(backup as unknown as ProjectBackup)) throw new Error(MISSING_DATA_MESSAGE);
  // Only a file nested deeper than any member may be needs the walk.
  const deepMembers =
    read.deepest <= MAX_MEMBER_DEPTH + 2
      ? 0
      : dropDeepMembers([backup.project as Record<string, unknown>, ...LISTS.flatMap((l) => backup[l] as Record<string, unknown>[])]);
  // No document the editor writes nests that deep; such a file was made to break the program.
  for (const list of ['scenes', 'matter', 'notes', 'snapshots'] as const) {
    const deep = (backup[list] as Record<string, unknown>[]).some((r) => typeof r.content === 'string' && nestsTooDeeply(r.content));
    if (deep) throw new Error(TOO_DEEP_MESSAGE);
  }
  // Older and hand-edited files may lack members every view relies on.
  backup.project = withRecordDefaults('project', backup.project as Record<string, unknown>);
  for (const list of LISTS) {
    backup[list] = (backup[list] as Record<string, unknown>[]).map((record) => withRecordDefaults(list, record));
  }
  const whole = backup as unknown as ProjectBackup;
  renumberRepeatedIds(whole);
  const { scenesGathered, chaptersGathered, ...tree } = gatherStrayRecords(whole);
  Object.assign(whole, tree);
  repairsOf.set(whole, { deepMembers, scenesGathered, chaptersGathered });
  return whole;
}

/**
 * Records added per request. Each `add` copies its record on the interface
 * thread, so fifty thousand scenes added at once held the window for
 * seconds; between batches the thread answers (the transaction stays open
 * while a batch is pending).
 */
const ADD_BATCH = 1000;

async function addInBatches<T>(table: Table<T, string>, records: readonly T[]): Promise<void> {
  for (let start = 0; start < records.length; start += ADD_BATCH) {
    await table.bulkAdd(records.slice(start, start + ADD_BATCH));
  }
}

/** Which of the records' ids are stored already; read after the project's own records are cleared. */
async function storedIds(backup: ProjectBackup): Promise<Map<string, Set<string>>> {
  const taken = new Map<string, Set<string>>();
  for (const list of LISTS) {
    const table = appDb.table<{ id: string }, string>(list);
    const ids = backup[list].map((r) => r.id);
    const found = await table.bulkGet(ids);
    taken.set(list, new Set(ids.filter((_, i) => found[i] !== undefined)));
  }
  return taken;
}

/**
 * Replaces every record of the file's project by the file's records, in one
 * transaction: when any record cannot be added, nothing changes. A record
 * whose id another project uses is added under a fresh id, with the file's
 * references to it moved. The picture copies are not touched.
 */
export async function restoreProjectBackup(backup: ProjectBackup): Promise<string> {
  if (!backupRecordsBelong(backup)) throw new Error(MISSING_DATA_MESSAGE);
  const id = backup.project.id;
  await appDb.transaction('rw', [...projectStores(), appDb.projects], async () => {
    await clearProjectRecords(id);
    const taken = await storedIds(backup);
    const records = withIdsMoved(backup, freshIdsFor(backup, (list, recordId) => taken.get(list)?.has(recordId) === true));
    await appDb.projects.add(records.project);
    await addInBatches(appDb.parts, records.parts);
    await addInBatches(appDb.chapters, records.chapters);
    await addInBatches(appDb.scenes, records.scenes);
    await addInBatches(appDb.entities, records.entities);
    await addInBatches(appDb.matter, records.matter);
    await addInBatches(appDb.events, records.events);
    await addInBatches(appDb.notes, records.notes);
    await addInBatches(appDb.snapshots, records.snapshots);
  });
  return id;
}

/** The newest edit of the stored project: its own or any scene's; 0 when not stored. */
export async function latestEditTime(projectId: string): Promise<number> {
  const project = await appDb.projects.get(projectId);
  if (!project) return 0;
  const scenes = await appDb.scenes.where('projectId').equals(projectId).toArray();
  // Records restored from old files may lack a time; they count as never edited.
  const time = (t: unknown): number => (typeof t === 'number' && Number.isFinite(t) ? t : 0);
  return scenes.reduce((latest, scene) => Math.max(latest, time(scene.updatedAt)), time(project.updatedAt));
}
