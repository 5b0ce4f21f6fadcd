// Reads of the files in a project folder, each bounded by its kind. A folder
// may come from someone else and hold a sparse file of many gigabytes under
// a project file's or a picture's name; the shell refuses a file over the
// bound by its size before reading any of it, and the author is told which
// file it was. A file the author picks in a dialog (an old project file, a
// picture) is bounded the same way: a pick is as likely to be the wrong file.
// The shell reads only regular files, so a named pipe or a device picked by
// mistake is refused at once rather than waited on.

import { ShellError, fs } from '../../shell';

const MB = 1024 * 1024;
/** Far above the largest real project file (and its copies in `backups`). */
export const PROJECT_FILE_LIMIT_BYTES = 512 * MB;
/** A picture: as much as the import of a picture takes. */
export const PICTURE_LIMIT_BYTES = 100 * MB;
/**
 * An SVG drawing, far lower. The web view reads and draws an SVG on the
 * page's one thread whenever it shows it, measures it or draws it into
 * pixels for print, and nothing else answers meanwhile; no worker can do it
 * in its place. Tried with a drawing of tens of thousands of tiny shapes,
 * the densest there is for its size: up to half a second a megabyte for
 * each of those, and a third of a second for the walk that keeps it a
 * drawing. Within this bound none holds the window for much over half a
 * second; a larger drawing goes into the book as well as a PNG.
 */
export const SVG_LIMIT_BYTES = MB;

export function tooLargeToOpen(path: string, limitBytes: number): string {
  return `${path} is too large to open (${String(limitBytes / MB)} MB)`;
}

/**
 * A file refused before any of it was read: over the bound of its kind, or
 * no regular file. Named as any other error in a notice.
 */
export class RefusedFile extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'Error';
  }
}

async function bounded<T>(path: string, limitBytes: number, read: () => Promise<T>): Promise<T> {
  try {
    return await read();
  } catch (error) {
    if (error instanceof ShellError && error.code === 'too-large') throw new RefusedFile(tooLargeToOpen(path, limitBytes));
    throw error;
  }
}

async function picked<T>(path: string, limitBytes: number, read: () => Promise<T>): Promise<T> {
  try {
    return await bounded(path, limitBytes, read);
  } catch (error) {
    if (error instanceof ShellError && error.code === 'not-regular') throw new RefusedFile(error.message);
    throw error;
  }
}

/** Whether a read of a picked file was refused by the file's size or kind. */
export function isRefusedPick(error: unknown): boolean {
  return error instanceof RefusedFile;
}

/** The text of a file in the project folder `within`, at most `limitBytes` long. */
export function readFolderText(path: string, within: string, limitBytes: number): Promise<string> {
  return bounded(path, limitBytes, () => fs.readTextFile(path, { within, maxBytes: limitBytes }));
}

/** The bytes of a file in the project folder `within`, at most `limitBytes` of them. */
export function readFolderBytes(path: string, within: string, limitBytes: number): Promise<Uint8Array> {
  return bounded(path, limitBytes, () => fs.readFile(path, { within, maxBytes: limitBytes }));
}

/** The text of a file the author picked, at most `limitBytes` long. */
export function readPickedText(path: string, limitBytes: number): Promise<string> {
  return picked(path, limitBytes, () => fs.readTextFile(path, { maxBytes: limitBytes }));
}

/** The bytes of a file the author picked, at most `limitBytes` of them. */
export function readPickedBytes(path: string, limitBytes: number): Promise<Uint8Array> {
  return picked(path, limitBytes, () => fs.readFile(path, { maxBytes: limitBytes }));
}
