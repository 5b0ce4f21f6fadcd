// "Save and close": in the desktop shell the project's folder is written
// (a project without one asks for one); in a plain browser, which keeps
// projects only in its database, the backup file is downloaded instead.

import { isDesktopApp } from '../../data/folders/desktop';
import { backupText, exportProjectBackup } from '../../data/folders/projectBackup';
import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { downloadFile, exportFileStem } from '../views';
import { flushPendingSaves } from '../../ui/pendingSaves';
import { saveNow } from '../projectCommands';

/** The label of the button that saves before closing; none when there is nothing to save. */
export function saveBeforeCloseLabel(filePath: string | undefined, dirty: boolean): string | undefined {
  if (!isDesktopApp()) return 'Save and close';
  if (filePath === undefined) return 'Choose a folder and close';
  return dirty ? 'Save and close' : undefined;
}

/** Answers whether the project was saved, so that closing loses nothing. */
export async function saveBeforeClose(): Promise<boolean> {
  if (isDesktopApp()) return saveNow();
  const project = useProjectStore.getState().manuscript?.project;
  if (!project) return false;
  try {
    await flushPendingSaves();
    const backup = await exportProjectBackup(project.id);
    downloadFile(`${exportFileStem(project.title)}.json`, backupText(backup), 'application/json');
    return true;
  } catch (error) {
    useProjectStore.getState().setNotice(`Not saved: ${errorText(error)}`);
    return false;
  }
}
