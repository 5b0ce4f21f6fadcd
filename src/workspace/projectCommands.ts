// The save commands of the frame's shortcuts and import banner.

import { saveProject, saveProjectAs, type ConfirmReplace } from '../data/store/projectFileActions';
import { useProjectStore } from '../data/store/useProjectStore';

/** Save as, then keep the import being arranged, only when it saved. */
export async function saveAsAndKeep(confirmReplace?: ConfirmReplace): Promise<boolean> {
  if (!(await saveProjectAs(confirmReplace))) return false;
  await useProjectStore.getState().keepImport();
  return true;
}

/** Ctrl+S: save, Shift for save as; a provisional import is saved as and kept. */
export function saveShortcut(shift: boolean, confirmReplace?: ConfirmReplace): Promise<boolean> {
  if (useProjectStore.getState().manuscript?.project.provisional === true) return saveAsAndKeep(confirmReplace);
  return shift ? saveProjectAs(confirmReplace) : saveProject(confirmReplace);
}
