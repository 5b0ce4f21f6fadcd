// The engine's resource folder and the private folder each run works in.
//
// The commands write only inside a folder of the system's temporary folder
// whose name starts "quillmere-print-". A run's folder is created
// exclusively (without parents, so an existing folder of that name fails the
// create rather than being shared) under a random suffix, private to the user, and the run
// removes exactly that folder when it ends, whatever the outcome, or the
// closing program does (`removeLivePrintFolders`) if the run is cut short.

import { fs, path } from '../shell';
import { joinFolderPath } from '../data/folders/projectPaths';
import { noteLiveFolder, takeLiveFolder } from './livePrintFolders';

export const PRINT_TEMP_PREFIX = 'quillmere-print-';

export async function printResourcesDir(): Promise<string> {
  return joinFolderPath(await path.resolveDirectory('resource'), 'resources', 'print');
}

function randomSuffix(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(8));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** A new, empty folder of this run's own. */
export async function makePrintTempDir(): Promise<string> {
  const temp = await path.resolveDirectory('temp');
  const dir = joinFolderPath(temp, `${PRINT_TEMP_PREFIX}${Date.now()}-${randomSuffix()}`);
  // Only the user may enter it: the book and its pictures are written there.
  await fs.mkdir(dir, { mode: 0o700 });
  // Listed until the run removes it, so closing the program can remove it too.
  noteLiveFolder(dir);
  return dir;
}

/** Removes the run's folder with its contents; a failure leaves only litter, so it is logged, not raised. */
export async function removePrintTempDir(dir: string): Promise<void> {
  // Closing the program has removed it already.
  if (!takeLiveFolder(dir)) return;
  try {
    await fs.remove(dir, { recursive: true });
  } catch (error) {
    console.warn(`Could not remove the print folder ${dir}:`, error);
  }
}
