import { DialogButtons, Modal } from '../../ui/widgets';
import { projectFolderName } from '../../data/folders/projectPaths';
import { closeProjectTexts } from './inspectorTexts';

export interface CloseProjectDialogProps {
  title: string;
  filePath: string | undefined;
  dirty: boolean;
  last: boolean;
  busy: boolean;
  /** The label of the button that saves first; none when there is nothing to save. */
  saveLabel: string | undefined;
  onCancel: () => void;
  onSaveAndClose: () => void;
  onCloseWithout: () => void;
}

export function CloseProjectDialog(props: CloseProjectDialogProps) {
  const texts = closeProjectTexts(props.dirty, props.filePath === undefined ? undefined : projectFolderName(props.filePath));
  return (
    <Modal title={`Close ${props.title}?`} onClose={props.onCancel} wide>
      <p className="text-xs leading-relaxed text-ink-2">
        {texts.before}
        {texts.folder !== '' && <span className="text-ink-1">{texts.folder}</span>}
        {texts.after}
      </p>
      {props.last && <p className="mt-2 text-xs leading-relaxed text-ink-3">This is your only project, so you will return to the start screen.</p>}
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={props.onCancel}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-outline" onClick={props.onCloseWithout}>
          {props.dirty ? 'Close without saving' : 'Close project'}
        </button>
        {props.saveLabel !== undefined && (
          <button type="button" className="ui-btn ui-btn-solid" disabled={props.busy} onClick={props.onSaveAndClose}>
            {props.busy ? 'Saving…' : props.saveLabel}
          </button>
        )}
      </DialogButtons>
    </Modal>
  );
}
