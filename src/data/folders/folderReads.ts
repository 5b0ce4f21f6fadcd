// Reads of the files in a project folder, each bounded by its kind. A folder
// may come from someone else and hold a sparse file of many gigabytes under
// a project file's or a picture's name; the shell refuses a file over the
// bound by its size before reading any of it, and the author is told which
// file it was.

import { ShellError, fs } from '../../shell';

const MB = 1024 * 1024;
/** Far above the largest real project file (and its copies in `backups`). */
export const PROJECT_FILE_LIMIT_BYTES = 512 * MB;
/** A picture: as much as the import of a picture takes. */
export const PICTURE_LIMIT_BYTES = 100 * MB;

export function tooLargeToOpen(path: string, limitBytes: number): string {
  return `${path} is too large to open (${String(limitBytes / MB)} MB)`;
}

async function bounded<T>(path: string, limitBytes: number, read: () => Promise<T>): Promise<T> {
  try {
    return await read();
  } catch (error) {
    if (error instanceof ShellError && error.code === 'too-large') throw new Error(tooLargeToOpen(path, limitBytes));
    throw error;
  }
}

/** The text of a file in the project folder `within`, at most `limitBytes` long. */
export function readFolderText(path: string, within: string, limitBytes: number): Promise<string> {
  return bounded(path, limitBytes, () => fs.readTextFile(path, { within, maxBytes: limitBytes }));
}

/** The bytes of a file in the project folder `within`, at most `limitBytes` of them. */
export function readFolderBytes(path: string, within: string, limitBytes: number): Promise<Uint8Array> {
  return bounded(path, limitBytes, () => fs.readFile(path, { within, maxBytes: limitBytes }));
}
