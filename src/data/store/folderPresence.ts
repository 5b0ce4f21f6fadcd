// Whether the open project's folder is still where it was.
//
// A file manager moves, renames or deletes a folder in a moment, and nothing
// tells the program; a project shown as saved into a folder that has gone
// would be saved into a new, empty folder at the old place, leaving the book
// in two places. So the folder is looked at again whenever it matters: before
// every save and whenever the window comes back to the author. A folder
// found gone leaves the project without one, unsaved, and asks the author
// what to do; one found back where it was is the project's again.

import { isDesktopApp } from '../folders/desktop';
import { projectFolderExists } from '../folders/projectFolder';
import { rememberedProjectFolder } from '../folders/projectPaths';
import { useProjectStore } from './useProjectStore';

export type FolderCheck =
  /** The project was never saved to a folder. */
  | { kind: 'none' }
  | { kind: 'present'; folder: string }
  | { kind: 'missing'; folder: string };

const store = () => useProjectStore.getState();

/** The folder the open project is saved in, or was until it went. */
function folderOf(projectId: string): string | undefined {
  return store().filePath ?? (isDesktopApp() ? rememberedProjectFolder(projectId) : undefined);
}

/**
 * Looks whether the open project's folder is there and brings the store up
 * to date: gone, the project is left without it and the author is asked
 * (once, when it goes); back, the project has it again. Undefined when no
 * project is open, or when the answer came too late to be the open
 * project's: another project opened, or its records were being read (the
 * check of the switch answers for those).
 */
export async function checkProjectFolder(): Promise<FolderCheck | undefined> {
  const projectId = store().currentProjectId;
  if (projectId === undefined) return undefined;
  const folder = folderOf(projectId);
  if (folder === undefined) return { kind: 'none' };
  // Outside the desktop program there are no folders to look at.
  if (!isDesktopApp()) return { kind: 'present', folder };
  const there = await projectFolderExists(folder);
  const now = store();
  if (now.currentProjectId !== projectId || now.bookSeededFor !== projectId || folderOf(projectId) !== folder) return undefined;
  if (!there) {
    if (now.filePath !== undefined) now.folderMissing(folder);
    return { kind: 'missing', folder };
  }
  if (now.filePath === undefined) now.folderFound(folder);
  return { kind: 'present', folder };
}
