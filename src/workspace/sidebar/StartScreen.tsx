// The screen shown while no project is open: the wordmark and the ways in.

import { File, FolderOpen, Plus } from 'lucide-react';
import type { ReactNode } from 'react';

import { isDesktopApp } from '../../data/folders/desktop';
import { openProjectFolder } from '../../data/store/projectFileActions';
import { useProjectStore } from '../../data/store/useProjectStore';
import type { Project } from '../../data/records/records';
import { reportError } from '../errors/reportError';
import { useAppIdentity } from '../useAppIdentity';
import { useBackupFilePicker } from '../useBackupFilePicker';
import type { StartScreenProps } from '../../ui/viewProps';
import { IMPORT_MANUSCRIPT } from '../views';

export const START_TAGLINE =
  'Plan it, write it, and compile it in one place. Start something new, or open a project folder you already have.';

function BigButton({ icon, label, onClick, primary = false }: { icon: ReactNode; label: string; onClick: () => void; primary?: boolean }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={`flex w-full items-center justify-center gap-2 rounded-lg border px-4 py-2.5 text-sm ${
        primary ? 'border-transparent bg-selected text-selected-ink hover:brightness-110' : 'border-line-strong text-ink-1 hover:bg-surface-2'
      }`}
    >
      {icon}
      {label}
    </button>
  );
}

/** Opens a listed project; one that fails leaves the start screen up with a notice. */
function openListed(project: Project): void {
  useProjectStore.getState().openWatched(project).catch((error: unknown) => { reportError(error, 'opening a project'); });
}

export function StartScreen({ onNewProject, confirmOpen }: StartScreenProps) {
  const { name } = useAppIdentity();
  const backupFile = useBackupFilePicker(confirmOpen);
  const desktop = isDesktopApp();
  const importManuscript = IMPORT_MANUSCRIPT;
  // Listed when a project could not be opened at start, so every book stays in reach.
  const projects = useProjectStore((s) => s.projects);
  return (
    <div className="flex h-full w-full items-center justify-center overflow-y-auto bg-surface-1 p-6 text-ink-1">
      <div className="flex w-full max-w-[28rem] flex-col items-center gap-6">
        <h1 className="sr-only">{name}</h1>
        <img src="/splash-wordmark.webp" width={1200} height={275} alt="" className="h-auto w-full max-w-[22rem]" />
        <p className="text-center text-sm text-ink-2">{START_TAGLINE}</p>
        <div className="flex w-full max-w-[18rem] flex-col gap-2">
          <BigButton primary icon={<Plus size={17} strokeWidth={2} aria-hidden />} label="New project" onClick={onNewProject} />
          <BigButton
            icon={<FolderOpen size={17} strokeWidth={2} aria-hidden />}
            label="Open a project folder"
            onClick={() => {
              if (desktop) void openProjectFolder(confirmOpen);
              else backupFile.open();
            }}
          />
          {desktop && importManuscript && (
            <BigButton icon={<File size={17} strokeWidth={2} aria-hidden />} label="Import a manuscript (.docx, .md)" onClick={importManuscript} />
          )}
        </div>
        {projects.length > 0 && (
          <nav aria-label="Your projects" className="flex w-full max-w-[18rem] flex-col gap-1">
            <h2 className="text-[0.65rem] uppercase tracking-widest text-ink-3">Your projects</h2>
            <ul className="max-h-[14rem] overflow-y-auto">
              {projects.map((project) => (
                <li key={project.id}>
                  <button
                    type="button"
                    onClick={() => { openListed(project); }}
                    className="w-full truncate rounded px-2 py-1.5 text-left text-sm text-ink-1 hover:bg-surface-2"
                    title={project.title}
                  >
                    {project.title}
                  </button>
                </li>
              ))}
            </ul>
          </nav>
        )}
      </div>
      {backupFile.input}
    </div>
  );
}
