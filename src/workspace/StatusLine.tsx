import { projectFolderName, rememberedProjectFolder } from '../data/folders/projectPaths';
import { useNow } from '../data/store/useNow';
import { useProjectStore } from '../data/store/useProjectStore';
import { relativeTime } from '../data/folders/timeTexts';

/**
 * The status line's words: the folder, when it was saved, and whether changes
 * wait. A folder that has gone (`missing`) is named as missing: nothing typed
 * now can reach it, so the project is never shown as saved then.
 */
export function statusText(
  filePath: string | undefined,
  dirty: boolean,
  lastSavedAt: number | undefined,
  now: number,
  missing?: string,
): string {
  if (missing !== undefined) return `${projectFolderName(missing)}: folder missing · unsaved`;
  let text = filePath === undefined ? 'Not saved yet' : projectFolderName(filePath);
  if (lastSavedAt !== undefined && !dirty) text += ` · saved ${relativeTime(lastSavedAt, now)}`;
  if (dirty) text += ' · unsaved';
  return text;
}

// Desktop only, at the foot of the right panel: where the project is saved
// and whether it is. A long folder name is cut with an ellipsis, never drawn
// past the panel.
export function StatusLine() {
  const filePath = useProjectStore((s) => s.filePath);
  const dirty = useProjectStore((s) => s.dirty);
  const lastSavedAt = useProjectStore((s) => s.lastSavedAt);
  // A project keeps no folder of its own only while the one it remembers has
  // gone; a project never saved remembers none.
  const missing = useProjectStore((s) =>
    s.filePath === undefined && s.currentProjectId !== undefined ? rememberedProjectFolder(s.currentProjectId) : undefined,
  );
  const now = useNow();
  const unsaved = dirty || missing !== undefined;
  return (
    <div className="pointer-events-none flex min-w-0 items-center gap-1.5 text-[0.7rem] text-ink-3">
      <span className="min-w-0 truncate">{statusText(filePath, dirty, lastSavedAt, now, missing)}</span>
      <span
        className={`pointer-events-auto inline-block h-2 w-2 shrink-0 rounded-full ${unsaved ? 'bg-status-drafting' : 'bg-status-done'}`}
        title={missing !== undefined ? 'Project folder missing' : dirty ? 'Unsaved changes' : 'Saved'}
      />
    </div>
  );
}
