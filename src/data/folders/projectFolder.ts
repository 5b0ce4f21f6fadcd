// The project folder on disk: choosing it, its project file, and the
// timestamped copies of earlier project files in `backups`.
//
// Every write of `project.json` first copies the file it replaces into
// `backups`, so the newest copy there is always the previous save and the
// first save of a folder makes none. Only the newest `BACKUPS_KEPT` copies
// remain; other files in `backups` are never touched.
//
// A project folder may come from someone else, so everything inside it is
// reached `within` it: a symbolic link there reads as missing and is never
// written through (the shell replaces it instead).

import { dialog, fs, log } from '../../shell';
import { isDesktopApp } from './desktop';
import { PROJECT_FILE_LIMIT_BYTES, readFolderBytes, readFolderText } from './folderReads';
import {
  BACKUPS_KEPT,
  PROJECT_EXTENSION,
  backupsFolder,
  imagesFolder,
  joinFolderPath,
  projectFilePath,
  safeFileName,
} from './projectPaths';

const BACKUP_PREFIX = 'project.json.';
const BACKUP_SUFFIX = '.bak';

export interface BackupFileEntry {
  name: string;
  path: string;
  /** The project folder the copy lies in. */
  folder: string;
  /** The stamp of the name; the project-file actions show it as local time. */
  savedAt: string;
}

/** Whether the folder still holds a project; true outside the desktop shell. */
export async function projectFolderExists(folder: string): Promise<boolean> {
  if (!isDesktopApp()) return true;
  try {
    return await fs.exists(projectFilePath(folder), { within: folder });
  } catch {
    // A folder the shell cannot look into has gone as far as the author is concerned.
    return false;
  }
}

export async function hasProjectFile(folder: string): Promise<boolean> {
  if (!isDesktopApp()) return false;
  return fs.exists(projectFilePath(folder), { within: folder });
}

/** The project a folder's project file belongs to, as far as the file says. */
export interface FolderProject {
  id: string;
  title: string;
}

/**
 * Which project the folder's project file holds: undefined when there is no
 * project file, or when it is not one of ours (nothing to protect then, and
 * the write backs it up first anyway).
 */
export async function folderProject(folder: string): Promise<FolderProject | undefined> {
  if (!(await hasProjectFile(folder))) return undefined;
  let value: unknown;
  try {
    value = JSON.parse(await readProjectFile(folder));
  } catch {
    return undefined;
  }
  const project: unknown = typeof value === 'object' && value !== null ? (value as { project?: unknown }).project : undefined;
  if (typeof project !== 'object' || project === null) return undefined;
  const { id, title } = project as { id?: unknown; title?: unknown };
  return typeof id === 'string' ? { id, title: typeof title === 'string' ? title : '' } : undefined;
}

/** Makes the folder and its `images`, those that are missing. */
export async function ensureProjectFolders(folder: string): Promise<void> {
  await fs.mkdir(folder, { recursive: true });
  await ensureImagesFolder(folder);
}

/** Makes the folder's `images` if it is missing; never the folder itself. */
async function ensureImagesFolder(folder: string): Promise<void> {
  await fs.mkdir(imagesFolder(folder), { recursive: true, within: folder });
}

/** A new folder chosen in a save dialog, `.novel` appended when missing, and created. */
export async function chooseNewProjectFolder(title: string): Promise<string | undefined> {
  const suffix = `.${PROJECT_EXTENSION}`;
  const chosen = await dialog.save({
    defaultPath: safeFileName(title) + suffix,
    filters: [{ name: 'Novel project', extensions: [PROJECT_EXTENSION] }],
  });
  if (chosen === null) return undefined;
  const folder = chosen.endsWith(suffix) ? chosen : chosen + suffix;
  await ensureProjectFolders(folder);
  return folder;
}

export async function chooseFolder(): Promise<string | undefined> {
  return (await dialog.open({ directory: true })) ?? undefined;
}

export async function chooseProjectFile(): Promise<string | undefined> {
  return (await dialog.open({ filters: [{ name: 'Novel project file', extensions: ['json'] }] })) ?? undefined;
}

export async function readProjectFile(folder: string): Promise<string> {
  return readFolderText(projectFilePath(folder), folder, PROJECT_FILE_LIMIT_BYTES);
}

/** The text of a copy in the folder's `backups`. */
export async function readBackupFile(entry: BackupFileEntry): Promise<string> {
  return readFolderText(entry.path, entry.folder, PROJECT_FILE_LIMIT_BYTES);
}

/** The stamp of a copy made at that time: ISO UTC with ":" and "." as "-". */
export function backupStamp(time: number): string {
  return new Date(time).toISOString().replace(/[:.]/g, '-');
}

export function backupName(time: number): string {
  return BACKUP_PREFIX + backupStamp(time) + BACKUP_SUFFIX;
}

function isBackupName(name: string): boolean {
  return name.startsWith(BACKUP_PREFIX) && name.endsWith(BACKUP_SUFFIX);
}

async function backupNamesIn(project: string): Promise<string[]> {
  const entries = await fs.readDir(backupsFolder(project), { within: project });
  return entries.filter((e) => e.isFile && isBackupName(e.name)).map((e) => e.name);
}

// A project file opens with its save time, within its first few hundred bytes.
const SAVED_AT = /"exportedAt"\s*:\s*"([^"]{1,40})"/;
const SAVED_AT_SEARCHED_BYTES = 1024;

/**
 * The time of the save a project file holds, read from its opening bytes;
 * undefined when it does not say (a file written by hand, or not ours).
 */
export function heldSaveTime(bytes: Uint8Array): number | undefined {
  const head = new TextDecoder().decode(bytes.subarray(0, SAVED_AT_SEARCHED_BYTES));
  const stamp = SAVED_AT.exec(head)?.[1];
  const time = stamp === undefined ? Number.NaN : Date.parse(stamp);
  return Number.isNaN(time) ? undefined : time;
}

/**
 * Copies the folder's project file into `backups` and trims them to the
 * newest `BACKUPS_KEPT`. The copy is made byte for byte, and named by the
 * time of the save it holds (not the time of the save now replacing it), so
 * the list offers each state of the book under the time it was saved. Two
 * copies of one millisecond get distinct names, so neither overwrites the
 * other.
 */
export async function backupProjectFile(folder: string): Promise<void> {
  const within = { within: folder };
  const file = projectFilePath(folder);
  if (!(await fs.exists(file, within))) return;
  const bytes = await readFolderBytes(file, folder, PROJECT_FILE_LIMIT_BYTES);
  const backups = backupsFolder(folder);
  await fs.mkdir(backups, { recursive: true, within: folder });
  const existing = await backupNamesIn(folder);
  const taken = new Set(existing);
  let time = heldSaveTime(bytes) ?? Date.now();
  while (taken.has(backupName(time))) time += 1;
  const name = backupName(time);
  await fs.writeFile(joinFolderPath(backups, name), bytes, within);
  // Stamps have a fixed width, so character order is time order.
  const all = [...existing, name].sort();
  for (const old of all.slice(0, Math.max(0, all.length - BACKUPS_KEPT))) {
    await fs.remove(joinFolderPath(backups, old), within);
  }
}

// The shell writes a file through a hidden sibling ".NAME.XXXXXX.tmp" (six
// lower-case letters or digits) and renames it into place; a crash between
// the two leaves the sibling behind for good. These match exactly the ones a
// write of the project file or of a backup copy leaves, and nothing else.
const LEFTOVER_PROJECT_FILE = /^\.project\.json\.[a-z0-9]{6}\.tmp$/;
const LEFTOVER_BACKUP = /^\.project\.json\.\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}-\d{3}Z\.bak\.[a-z0-9]{6}\.tmp$/;

async function removeLeftovers(project: string, folder: string, pattern: RegExp): Promise<void> {
  // The project folder itself is the one the author chose; what lies in it is reached within it.
  const within = { within: project };
  const listed = folder === project ? {} : within;
  if (!(await fs.exists(folder, listed))) return;
  for (const entry of await fs.readDir(folder, listed)) {
    if (!entry.isFile || !pattern.test(entry.name)) continue;
    const path = joinFolderPath(folder, entry.name);
    try {
      await fs.remove(path, within);
    } catch (error) {
      // The save itself goes on, and the next one tries again; but a leftover
      // is a whole copy of the book, so a refusal must not pass unseen.
      const reason = error instanceof Error ? error.message : String(error);
      await log.warn(`Could not remove ${path}, left by an interrupted save: ${reason}`, 'project folder').catch(() => undefined);
    }
  }
}

/** Removes the temporary files an interrupted earlier save left in the folder and its backups. */
export async function removeInterruptedWrites(folder: string): Promise<void> {
  await removeLeftovers(folder, folder, LEFTOVER_PROJECT_FILE);
  await removeLeftovers(folder, backupsFolder(folder), LEFTOVER_BACKUP);
}

/**
 * Writes the project file into a folder that is there. A folder that has
 * gone (moved, renamed or deleted while the program runs) is never made
 * again by the write: every step reaches into the folder as it stands, so
 * one gone before or during the write fails it, and the book is never split
 * between the folder the author moved and an empty one at the old place.
 */
export async function writeProjectFile(folder: string, text: string): Promise<void> {
  await ensureImagesFolder(folder);
  await removeInterruptedWrites(folder);
  await backupProjectFile(folder);
  await fs.writeTextFile(projectFilePath(folder), text, { within: folder });
}

/** The copies in `backups`, newest first; empty when there are none. */
export async function listBackupFiles(folder: string): Promise<BackupFileEntry[]> {
  if (!isDesktopApp()) return [];
  const backups = backupsFolder(folder);
  if (!(await fs.exists(backups, { within: folder }))) return [];
  const names = (await backupNamesIn(folder)).sort().reverse();
  return names.map((name) => ({
    name,
    path: joinFolderPath(backups, name),
    folder,
    savedAt: name.slice(BACKUP_PREFIX.length, -BACKUP_SUFFIX.length),
  }));
}
