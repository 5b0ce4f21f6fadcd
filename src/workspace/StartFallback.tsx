import { isDesktopApp } from '../data/desktop';
import { openProjectFolder } from '../data/store/projectFileActions';
import { useBackupFilePicker } from './useBackupFilePicker';
import type { StartScreenProps } from './viewProps';

// The way in without a project until the full start screen joins: a
// heading, a new project, or an existing one opened.
export function StartFallback({ onNewProject, confirmOpen }: StartScreenProps) {
  const picker = useBackupFilePicker(confirmOpen);
  const open = () => {
    if (isDesktopApp()) void openProjectFolder(confirmOpen);
    else picker.open();
  };
  return (
    <div className="flex h-full flex-col items-center justify-center gap-6 bg-surface-1 p-6 text-ink-1">
      <h1 className="text-xl font-medium">Quillmere</h1>
      <div className="flex w-full max-w-[16rem] flex-col gap-2">
        <button type="button" className="ui-btn ui-btn-solid ui-btn-block py-2 text-sm" onClick={onNewProject}>
          New project
        </button>
        <button type="button" className="ui-btn ui-btn-outline ui-btn-block py-2 text-sm" onClick={open}>
          Open a project folder
        </button>
      </div>
      {picker.input}
    </div>
  );
}
