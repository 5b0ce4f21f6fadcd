// The import command: pick a Word or Markdown file, read it, find its
// structure and store it as a new provisional project that opens at once.

import { useProjectStore } from '../data/store/useProjectStore';
import { ShellError, dialog, fs } from '../shell';
import { importInWorker } from './importInWorker';
import { formatOfPath, limitBytes, tooLargeMessage, type ManuscriptFormat } from './manuscriptFormat';

export const FINISH_IMPORT_FIRST = 'Finish the import you are arranging first — choose Import to keep it, or Discard to throw it away.';
export const UNREADABLE_PREFIX = 'That file could not be read: ';

export function fileNameOfPath(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

/**
 * The file's bytes. The shell refuses a file over the format's limit by its
 * size, so a pick of several gigabytes is never read into memory.
 */
async function readManuscriptBytes(path: string, format: ManuscriptFormat): Promise<Uint8Array> {
  try {
    return await fs.readFile(path, { maxBytes: limitBytes(format) });
  } catch (error) {
    if (error instanceof ShellError && error.code === 'too-large') throw new Error(tooLargeMessage(format));
    throw error;
  }
}

export async function importManuscriptFile(): Promise<void> {
  const store = useProjectStore.getState();
  if (store.manuscript?.project.provisional === true) {
    store.setNotice(FINISH_IMPORT_FIRST);
    return;
  }
  const path = await dialog.open({ filters: [{ name: 'Manuscript', extensions: ['docx', 'md', 'markdown'] }] });
  if (path === null) return;
  try {
    store.setImportedFrom(fileNameOfPath(path));
    const format = formatOfPath(path);
    const { imported, warnings } = await importInWorker(format, await readManuscriptBytes(path, format));
    const id = await store.importManuscript(imported);
    if (id === '') return;
    store.setImportWarnings(warnings);
    await store.switchProject(id);
  } catch (error) {
    store.setNotice(UNREADABLE_PREFIX + (error instanceof Error ? error.message : String(error)));
  }
}
