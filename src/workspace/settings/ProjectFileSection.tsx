import { Download, FileText, FolderInput, RotateCcwClock, Upload } from 'lucide-react';
import { useState } from 'react';

import { isDesktopApp } from '../../data/folders/desktop';
import { projectFolderName } from '../../data/folders/projectPaths';
import { importProjectFile, openProjectFolder, saveProject, saveProjectAs } from '../../data/store/projectFileActions';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useBackupFilePicker } from '../useBackupFilePicker';
import { useConfirmReplace } from '../confirmReplace';
import { useSettingsConfirmOpen } from '../useConfirmOpen';
import { IMPORT_MANUSCRIPT } from '../views';
import { BackupList } from './BackupList';

function statusLine(desktop: boolean, filePath: string | undefined, dirty: boolean): string {
  if (!desktop) return 'Export and import a backup file.';
  if (filePath === undefined) return 'Not saved to a project folder yet.';
  return `${projectFolderName(filePath)} · ${dirty ? 'unsaved changes' : 'saved'}`;
}

// The project-file commands in the Settings tab.
export function ProjectFileSection() {
  const filePath = useProjectStore((s) => s.filePath);
  const dirty = useProjectStore((s) => s.dirty);
  const { confirmOpen, dialog } = useSettingsConfirmOpen();
  const picker = useBackupFilePicker(confirmOpen);
  const confirmReplace = useConfirmReplace();
  const [showBackups, setShowBackups] = useState(false);
  const desktop = isDesktopApp();
  const importManuscript = IMPORT_MANUSCRIPT;

  const open = () => {
    if (desktop) void openProjectFolder(confirmOpen);
    else picker.open();
  };

  return (
    <section className="flex flex-col gap-2 border-t border-line pt-3">
      <h3 className="text-sm font-medium text-ink-1">Project file</h3>
      <p className="text-xs text-ink-3">{statusLine(desktop, filePath, dirty)}</p>
      <div className="flex gap-2">
        <button type="button" className="ui-btn ui-btn-outline flex-1 justify-center" onClick={() => void saveProject(confirmReplace)}>
          <Download size={14} /> Save
        </button>
        <button type="button" className="ui-btn ui-btn-outline flex-1 justify-center" onClick={open}>
          <Upload size={14} /> Open
        </button>
      </div>
      {desktop && (
        <>
          <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={() => void saveProjectAs(confirmReplace)}>
            Save as…
          </button>
          <button
            type="button"
            className="ui-btn ui-btn-outline ui-btn-block"
            title="Open a single .json project saved by an earlier version"
            onClick={() => void importProjectFile(confirmOpen)}
          >
            <FolderInput size={14} /> Import an old project file…
          </button>
          {importManuscript && (
            <button
              type="button"
              className="ui-btn ui-btn-outline ui-btn-block"
              title="Read a Word or Markdown manuscript into a new project"
              onClick={importManuscript}
            >
              <FileText size={14} /> Import a manuscript (.docx, .md)…
            </button>
          )}
        </>
      )}
      {desktop && filePath !== undefined && (
        <>
          <button type="button" className="ui-btn ui-btn-block" aria-expanded={showBackups} onClick={() => { setShowBackups((v) => !v); }}>
            <RotateCcwClock size={14} /> {showBackups ? 'Hide backups' : 'Restore a backup'}
          </button>
          {showBackups && <BackupList />}
        </>
      )}
      {picker.input}
      {dialog}
    </section>
  );
}
