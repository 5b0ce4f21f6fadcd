import { useState, type ReactElement } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { removeLivePrintFolders } from './views';
import { appWindow } from '../shell';
import { CloseAppDialog } from './dialogs/CloseAppDialog';
import { MissingFolderDialog } from './dialogs/MissingFolderDialog';
import { NewProjectDialog } from './dialogs/NewProjectDialog';
import { reportError } from './errors/reportError';
import { saveProject } from '../data/store/projectFileActions';
import { useConfirmReplace } from './confirmReplace';

// The question about a project folder that has gone is the store's
// (`missingFolder`): a save, the check of a switch or of the window coming
// back may each ask it.
export interface FrameDialogState {
  newProject: boolean;
  close: boolean;
}

export const NO_FRAME_DIALOGS: FrameDialogState = { newProject: false, close: false };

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
  const missingFolder = useProjectStore((s) => s.missingFolder);
  const provisional = useProjectStore((s) => s.manuscript?.project.provisional === true);
  const [busy, setBusy] = useState(false);
  const confirmReplace = useConfirmReplace();

  const saveAndClose = async () => {
    setBusy(true);
    // Without a folder it saves as; with one that has gone it asks about that folder instead.
    const saved = await saveProject(confirmReplace);
    setBusy(false);
    if (saved) closeWindow();
    // The question about the folder takes the place of this one.
    else if (useProjectStore.getState().missingFolder !== undefined) onChange((s) => ({ ...s, close: false }));
  };

  return (
    <>
      {confirmDialog}
      {missingFolder !== undefined && (
        <MissingFolderDialog path={missingFolder} onClose={() => { useProjectStore.getState().dismissMissingFolder(); }} />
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
