// The project-file commands as the frame runs them: pending writes first, so
// nothing typed is left out of a save. A pending write that fails stops the
// save and shows why.

import {
  saveProject,
  saveProjectAs,
  writeProjectFolder,
} from '../data/store/projectFileActions';
import { errorText } from '../data/store/storeHelpers';
import { useProjectStore } from '../data/store/useProjectStore';
import { flushPendingSaves } from './pendingSaves';

async function afterPendingSaves(save: () => Promise<boolean>): Promise<boolean> {
  try {
    await flushPendingSaves();
  } catch (error) {
    useProjectStore.getState().setNotice(`Not saved: a change could not be stored first. ${errorText(error)}`);
    return false;
  }
  return save();
}

export const saveNow = (): Promise<boolean> => afterPendingSaves(saveProject);
export const saveAsNow = (): Promise<boolean> => afterPendingSaves(saveProjectAs);
export const writeFolderNow = (folder: string): Promise<boolean> => afterPendingSaves(() => writeProjectFolder(folder));

/** Save as, then keep the import being arranged, only when it saved. */
export async function saveAsAndKeep(): Promise<boolean> {
  if (!(await saveAsNow())) return false;
  await useProjectStore.getState().keepImport();
  return true;
}

/** Ctrl+S: save, Shift for save as; a provisional import is saved as and kept. */
export function saveShortcut(shift: boolean): Promise<boolean> {
  if (useProjectStore.getState().manuscript?.project.provisional === true) return saveAsAndKeep();
  return shift ? saveAsNow() : saveNow();
}
