import { useState, type ReactElement } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { removeLivePrintFolders } from './views';
import { appWindow } from '../shell';
import { CloseAppDialog } from './dialogs/CloseAppDialog';
import { MissingFolderDialog } from './dialogs/MissingFolderDialog';
import { NewProjectDialog } from './dialogs/NewProjectDialog';
import { reportError } from './errors/reportError';
import { saveProject, saveProjectAs } from '../data/store/projectFileActions';
import { useConfirmReplace } from './confirmReplace';

export interface FrameDialogState {
  newProject: boolean;
  close: boolean;
  missingFolder: string | undefined;
}

export const NO_FRAME_DIALOGS: FrameDialogState = { newProject: false, close: false, missingFolder: undefined };

export interface FrameDialogsProps {
  open: FrameDialogState;
  onChange: (update: (current: FrameDialogState) => FrameDialogState) => void;
  confirmDialog: ReactElement | null;
}

// Print runs cut short by the close leave no folder behind.
function closeWindow(): void {
  removeLivePrintFolders()
    .then(() => appWindow.destroy())
    .catch((error: unknown) => { reportError(error, 'close window'); });
}

// The root's own dialogs, in one holder drawn in the sidebar theme.
export function FrameDialogs({ open, onChange, confirmDialog }: FrameDialogsProps) {
  const filePath = useProjectStore((s) => s.filePath);
  const provisional = useProjectStore((s) => s.manuscript?.project.provisional === true);
  const [busy, setBusy] = useState(false);
  const confirmReplace = useConfirmReplace();

  const saveAndClose = async () => {
    setBusy(true);
    const saved = await (useProjectStore.getState().filePath === undefined ? saveProjectAs(confirmReplace) : saveProject(confirmReplace));
    setBusy(false);
    if (saved) closeWindow();
  };

  return (
    <>
      {confirmDialog}
      {open.missingFolder !== undefined && (
        <MissingFolderDialog path={open.missingFolder} onClose={() => { onChange((s) => ({ ...s, missingFolder: undefined })); }} />
      )}
      {open.newProject && <NewProjectDialog onClose={() => { onChange((s) => ({ ...s, newProject: false })); }} />}
      {open.close && (
        <CloseAppDialog
          filePath={filePath}
          provisional={provisional}
          busy={busy}
          onCancel={() => { onChange((s) => ({ ...s, close: false })); }}
          onSaveAndClose={() => void saveAndClose()}
          onCloseWithout={closeWindow}
        />
      )}
    </>
  );
}
