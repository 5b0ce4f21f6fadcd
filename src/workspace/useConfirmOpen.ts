import { useCallback } from 'react';

import { projectFolderName } from '../data/folders/projectPaths';
import type { ConfirmOpen, ConfirmReplace, StoredCopy } from '../data/store/projectFileActions';
import { backupOpenConfirmText, frameOpenConfirmText, replaceFolderConfirmText, settingsOpenConfirmText, type ConfirmText } from './openConfirmTexts';
import { useConfirmDialog, type ConfirmDialog } from '../ui/widgets/useConfirmDialog';

type TextOf = (fileTitle: string, ageMs: number, stored: StoredCopy | undefined, savedAt: string) => ConfirmText;

function useConfirmWith(textOf: TextOf): { confirmOpen: ConfirmOpen; confirmReplace: ConfirmReplace; dialog: ConfirmDialog['dialog'] } {
  const { ask, dialog } = useConfirmDialog();
  const confirmOpen = useCallback<ConfirmOpen>(
    (backup, ageMs, _exists, stored) => {
      const { title, body } = textOf(backup.project.title, ageMs, stored, backup.exportedAt);
      return ask(title, body);
    },
    [ask, textOf],
  );
  const confirmReplace = useCallback<ConfirmReplace>(
    (folder, otherTitle) => {
      const { title, body } = replaceFolderConfirmText(projectFolderName(folder), otherTitle);
      return ask(title, body);
    },
    [ask],
  );
  return { confirmOpen, confirmReplace, dialog };
}

/** The question the frame asks before opening a project file. */
export function useConfirmOpen() {
  return useConfirmWith(frameOpenConfirmText);
}

/** The Settings tab's wording of the same question. */
export function useSettingsConfirmOpen() {
  return useConfirmWith(settingsOpenConfirmText);
}

const backupText: TextOf = (fileTitle, ageMs, stored, savedAt) => backupOpenConfirmText(fileTitle, savedAt, ageMs, stored);

/** The question asked before a backup of the folder is opened, naming the save it holds. */
export function useBackupConfirmOpen() {
  return useConfirmWith(backupText);
}
