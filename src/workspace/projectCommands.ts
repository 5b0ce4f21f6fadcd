// The save commands of the frame: its shortcuts, its import banner and the
// views that save before they close something. Every folder save stores the
// pending edits first.

import { saveProject, saveProjectAs, type ConfirmReplace } from '../data/store/projectFileActions';
import { useProjectStore } from '../data/store/useProjectStore';

export const saveNow = (confirmReplace?: ConfirmReplace): Promise<boolean> => saveProject(confirmReplace);
export const saveAsNow = (confirmReplace?: ConfirmReplace): Promise<boolean> => saveProjectAs(confirmReplace);

/** Save as, keeping the import being arranged: the folder's file is the kept project. */
export const saveAsAndKeep = (confirmReplace?: ConfirmReplace): Promise<boolean> => saveProjectAs(confirmReplace, 'keep');

/** Ctrl+S: save, Shift for save as; a provisional import is saved as and kept. */
export function saveShortcut(shift: boolean, confirmReplace?: ConfirmReplace): Promise<boolean> {
  if (useProjectStore.getState().manuscript?.project.provisional === true) return saveAsAndKeep(confirmReplace);
  return shift ? saveAsNow(confirmReplace) : saveNow(confirmReplace);
}
