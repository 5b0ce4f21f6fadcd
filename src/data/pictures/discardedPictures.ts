// Pictures the author replaced or removed, kept until no saved state of the
// folder names them.
//
// A replaced cover, portrait or gallery picture is still named by the
// project files in `backups`; deleting it at once would leave a backup
// restored later without its picture. So a dropped picture is only noted,
// and after each successful save of a folder the noted pictures that neither
// the new project file nor any backup copy names are deleted (database copy
// and file). Pictures noted in an earlier run of the program simply stay.

import { parseProjectBackup, type ProjectBackup } from '../folders/projectBackup';
import { listBackupFiles, readBackupFile } from '../folders/projectFolder';
import { deleteProjectImage } from './projectImages';
import { referencedPictures } from './referencedPictures';

const noted = new Map<string, Set<string>>();

/** Notes a picture the project no longer uses, for removal once no saved state names it. */
export function noteDiscardedPicture(projectId: string, name: string): void {
  const names = noted.get(projectId) ?? new Set<string>();
  names.add(name);
  noted.set(projectId, names);
}

/** Every picture the folder's backup copies name; undefined when one cannot be read (then none may go). */
async function namedByBackups(folder: string): Promise<Set<string> | undefined> {
  const named = new Set<string>();
  for (const entry of await listBackupFiles(folder)) {
    let backup: ProjectBackup;
    try {
      backup = parseProjectBackup(await readBackupFile(entry));
    } catch {
      // A copy we cannot read might name any picture.
      return undefined;
    }
    for (const name of referencedPictures(backup)) named.add(name);
  }
  return named;
}

/** Forgets every noted picture (a fresh start for tests). */
export function forgetDiscardedPictures(): void {
  noted.clear();
}

/**
 * After `written` was saved into the folder: deletes the noted pictures of
 * the project that neither it nor any backup copy in the folder names.
 */
export async function removeUnnamedPictures(projectId: string, folder: string, written: ProjectBackup): Promise<void> {
  const names = noted.get(projectId);
  if (!names || names.size === 0) return;
  const inUse = referencedPictures(written);
  for (const name of names) if (inUse.has(name)) names.delete(name);
  if (names.size === 0) return;
  const inBackups = await namedByBackups(folder);
  if (!inBackups) return;
  for (const name of [...names]) {
    if (inBackups.has(name)) continue;
    await deleteProjectImage(projectId, folder, name);
    names.delete(name);
  }
}
