import { useEffect, useState } from 'react';

import { countMirroredImages } from '../../data/pictures/imageMirror';
import { projectFolderName } from '../../data/folders/projectPaths';
import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { saveProjectAs } from '../../data/store/projectFileActions';
import { useConfirmReplace } from '../confirmReplace';
import { DialogButtons } from '../../ui/widgets/dialogButtons';
import { Modal } from '../../ui/widgets/Modal';

const TEXT = 'text-xs leading-relaxed';

/**
 * What the dialog says of the pictures kept in the app. A folder that was
 * only moved or renamed still holds its pictures, so none is called gone.
 */
export function picturesText(count: number): string {
  if (count === 0) {
    return 'Pictures are the exception: this project has no copies of them stored in the app. Any cover art or portraits are still in the folder if it was moved or renamed; only if it was deleted will they need adding again.';
  }
  const noun = count === 1 ? 'picture is' : 'pictures are';
  return `Cover art and portraits are safe too — ${String(count)} ${noun} stored in the app and will be written into the folder you choose.`;
}

// Shown when the project's folder has gone: save the project somewhere new,
// or discard it.
export function MissingFolderDialog({ path, onClose }: { path: string; onClose: () => void }) {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const [discarding, setDiscarding] = useState(false);
  const [busy, setBusy] = useState(false);
  const confirmReplace = useConfirmReplace();
  const [pictures, setPictures] = useState<number | undefined>();

  useEffect(() => {
    if (projectId === undefined) return;
    let current = true;
    countMirroredImages(projectId).then(
      (n) => { if (current) setPictures(n); },
      () => { if (current) setPictures(0); },
    );
    return () => { current = false; };
  }, [projectId]);

  const saveElsewhere = async () => {
    setBusy(true);
    const saved = await saveProjectAs(confirmReplace);
    setBusy(false);
    if (saved) onClose();
  };
  const discard = async () => {
    if (projectId === undefined) return;
    setBusy(true);
    try {
      await useProjectStore.getState().removeProject(projectId);
    } catch (error) {
      useProjectStore.getState().setNotice(`Could not discard the project. ${errorText(error)}`);
    }
    setBusy(false);
    onClose();
  };

  if (discarding) {
    return (
      <Modal title="Discard this project?" onClose={() => { setDiscarding(false); }} wide>
        <p className={`${TEXT} text-ink-2`}>
          Everything in it — chapters, scenes, entities, notes and matter — will be erased from the app, and there is no
          folder on disk to open it from again. This cannot be undone.
        </p>
        <DialogButtons>
          <button type="button" className="ui-btn" onClick={() => { setDiscarding(false); }}>
            Keep it
          </button>
          <button type="button" className="ui-btn ui-btn-outline hover:text-danger" disabled={busy} onClick={() => void discard()}>
            Discard permanently
          </button>
        </DialogButtons>
      </Modal>
    );
  }
  return (
    <Modal title="The project folder is missing" onClose={onClose} wide>
      <div className="flex flex-col gap-2">
        <p className={`${TEXT} text-ink-2`}>
          <span className="text-ink-1">{projectFolderName(path)}</span> is no longer where it was — moved, renamed or
          deleted since this project was last open.
        </p>
        <p className={`${TEXT} text-ink-2`}>
          Your writing is still here — chapters, scenes, entities, notes and matter all live inside the app. Save it to a
          folder to keep it.
        </p>
        <p className={`${TEXT} text-ink-2`}>
          If you moved or renamed the folder, open it from its new place instead (Open a project folder, the Open button
          on the rail): the project goes back to it, pictures and all.
        </p>
        {pictures !== undefined && (
          <p className={`${TEXT} ${pictures > 0 ? 'text-ink-2' : 'text-ink-3'}`}>{picturesText(pictures)}</p>
        )}
      </div>
      <div className="mt-4 flex items-center justify-between gap-2">
        <button type="button" className="ui-btn ui-btn-outline hover:text-danger" onClick={() => { setDiscarding(true); }}>
          Discard project
        </button>
        <button type="button" className="ui-btn ui-btn-solid" disabled={busy} onClick={() => void saveElsewhere()}>
          {busy ? 'Saving…' : 'Save to a folder…'}
        </button>
      </div>
    </Modal>
  );
}
