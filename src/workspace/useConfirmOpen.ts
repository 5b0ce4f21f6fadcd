import { useCallback } from 'react';

import { projectFolderName } from '../data/folders/projectPaths';
import type { ConfirmOpen, ConfirmReplace, StoredCopy } from '../data/store/projectFileActions';
import { frameOpenConfirmText, replaceFolderConfirmText, settingsOpenConfirmText, type ConfirmText } from './openConfirmTexts';
import { useConfirmDialog, type ConfirmDialog } from '../ui/widgets/useConfirmDialog';

type TextOf = (fileTitle: string, ageMs: number, stored: StoredCopy | undefined) => ConfirmText;

function useConfirmWith(textOf: TextOf): { confirmOpen: ConfirmOpen; confirmReplace: ConfirmReplace; dialog: ConfirmDialog['dialog'] } {
  const { ask, dialog } = useConfirmDialog();
  const confirmOpen = useCallback<ConfirmOpen>(
    (backup, ageMs, _exists, stored) => {
      const { title, body } = textOf(backup.project.title, ageMs, stored);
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
