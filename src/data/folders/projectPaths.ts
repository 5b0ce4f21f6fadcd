// Paths of project folders, and the folder remembered for each project.
//
// A project folder is a folder whose name ends in `.novel`, holding the
// project file `project.json`, the pictures folder `images` and the folder
// `backups` with earlier project files. Paths are plain text: a path written
// with backslashes keeps them, so a folder chosen on one platform is joined
// the way it was written.

import { STORAGE_KEYS, acceptStringMap, readStoredJson, writeStoredJson } from '../records/storage';

export const PROJECT_EXTENSION = 'novel';
export const PROJECT_FILE = 'project.json';
export const IMAGES_FOLDER = 'images';
export const BACKUPS_FOLDER = 'backups';
/** How many earlier project files a folder's `backups` keeps. */
export const BACKUPS_KEPT = 20;
export const PROJECT_PATHS_KEY = STORAGE_KEYS.projectPaths;

const SEPARATORS = /[\\/]/;
const TRAILING_SEPARATORS = /[\\/]+$/;
const EDGE_SEPARATORS = /^[\\/]+|[\\/]+$/g;

export function pathSeparator(path: string): '\\' | '/' {
  return path.includes('\\') ? '\\' : '/';
}

/**
 * The pieces joined with the first piece's separator. Separators of either
 * kind at the seams are dropped, so each seam has exactly one; pieces left
 * empty are left out. A first piece of separators only (the root) stays the
 * root rather than vanishing.
 */
export function joinFolderPath(...pieces: string[]): string {
  const [first = '', ...rest] = pieces;
  const separator = pathSeparator(first);
  const head = first.replace(TRAILING_SEPARATORS, '');
  const tail = rest.map((p) => p.replace(EDGE_SEPARATORS, '')).filter((p) => p !== '');
  if (head === '' && first !== '') return separator + tail.join(separator);
  return [head, ...tail].filter((p) => p !== '').join(separator);
}

/** The last piece of the path (a trailing separator ignored). */
export function baseName(path: string): string {
  const trimmed = path.replace(TRAILING_SEPARATORS, '');
  const pieces = trimmed.split(SEPARATORS);
  return pieces[pieces.length - 1] ?? '';
}

/** The name shown for a project folder: its base name without `.novel`. */
export function projectFolderName(folder: string): string {
  const name = baseName(folder);
  const suffix = `.${PROJECT_EXTENSION}`;
  return name.endsWith(suffix) ? name.slice(0, -suffix.length) : name;
}

/** A book title made into a file name every file system accepts. */
export function safeFileName(title: string): string {
  const safe = title
    .replace(/[/\\:*?"<>|]/g, '')
    .trim()
    .replace(/\s+/g, ' ');
  return safe === '' ? 'Untitled' : safe;
}

export function projectFilePath(folder: string): string {
  return joinFolderPath(folder, PROJECT_FILE);
}

export function imagesFolder(folder: string): string {
  return joinFolderPath(folder, IMAGES_FOLDER);
}

export function backupsFolder(folder: string): string {
  return joinFolderPath(folder, BACKUPS_FOLDER);
}

/** Project id → the path of its project folder; {} when absent or unreadable. */
export function loadProjectPaths(): Record<string, string> {
  return readStoredJson<Record<string, string>>(PROJECT_PATHS_KEY, {}, acceptStringMap);
}

export function rememberedProjectFolder(projectId: string): string | undefined {
  const paths = loadProjectPaths();
  return Object.hasOwn(paths, projectId) ? paths[projectId] : undefined;
}

/** Entries are never removed: a deleted project's folder can be opened again. */
export function rememberProjectFolder(projectId: string, folder: string): void {
  writeStoredJson(PROJECT_PATHS_KEY, { ...loadProjectPaths(), [projectId]: folder });
}
