import { projectFolderName } from '../../data/folders/projectPaths';
import { useAppIdentity } from '../useAppIdentity';
import { DialogButtons } from '../../ui/widgets/dialogButtons';
import { Modal } from '../../ui/widgets/Modal';

export interface CloseAppDialogProps {
  filePath: string | undefined;
  provisional: boolean;
  busy: boolean;
  onCancel: () => void;
  onSaveAndClose: () => void;
  onCloseWithout: () => void;
}

const TEXT = 'text-xs leading-relaxed text-ink-2';

// Asked when the window is closed with work not in the project folder, or
// with an import still being arranged.
export function CloseAppDialog({ filePath, provisional, busy, onCancel, onSaveAndClose, onCloseWithout }: CloseAppDialogProps) {
  const { name } = useAppIdentity();
  const title = `Close ${name}?`;
  if (provisional) {
    return (
      <Modal title={title} onClose={onCancel} wide>
        <p className={TEXT}>
          You are part-way through arranging an import. It has not been imported yet, and closing now costs nothing —
          your work is kept in the app and will be waiting when you reopen, exactly as you left it. You can finish
          arranging and import it then.
        </p>
        <DialogButtons>
          <button type="button" className="ui-btn" onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className="ui-btn ui-btn-solid" autoFocus onClick={onCloseWithout}>
            Close
          </button>
        </DialogButtons>
      </Modal>
    );
  }
  return (
    <Modal title={title} onClose={onCancel} wide>
      {filePath === undefined ? (
        <p className={TEXT}>
          This project has not been saved to a folder yet. Your work is stored in the app and will be here when you
          reopen it, but there is nothing on disk to back it up.
        </p>
      ) : (
        <p className={TEXT}>
          You have changes that are not in <span className="text-ink-1">{projectFolderName(filePath)}</span> yet. Your
          work is already stored in the app either way — closing without saving only leaves the file out of date.
        </p>
      )}
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-outline" onClick={onCloseWithout}>
          Close without saving
        </button>
        <button type="button" className="ui-btn ui-btn-solid" autoFocus disabled={busy} onClick={onSaveAndClose}>
          {busy ? 'Saving…' : filePath === undefined ? 'Choose a folder and close' : 'Save and close'}
        </button>
      </DialogButtons>
    </Modal>
  );
}
