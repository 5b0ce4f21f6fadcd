// Saving the open project to its folder, and opening projects from folders,
// project files and backups. Each action shows its outcome as a notice and
// turns any error into a notice with the error's text.

import { log } from '../../shell';
import { isDesktopApp } from '../folders/desktop';
import { removeUnnamedPictures } from '../pictures/discardedPictures';
import { reconcileNotices, reconcileProjectImages } from '../pictures/imageReconcile';
import { dropProjectPatch, flushProjectPatch } from '../operations/patchProjectSoon';
import { flushPendingSaves } from '../folders/pendingSaves';
import { PROJECT_FILE_LIMIT_BYTES, readPickedText } from '../folders/folderReads';
import {
  backupRepairs,
  backupText,
  exportProjectBackup,
  latestEditTime,
  parseProjectBackup,
  repairsNotice,
  restoreProjectBackup,
  type ProjectBackup,
} from '../folders/projectBackup';
import {
  chooseFolder,
  chooseNewProjectFolder,
  chooseProjectFile,
  ensureProjectFolders,
  folderProject,
  hasProjectFile,
  projectFolderExists,
  listBackupFiles,
  readBackupFile,
  readProjectFile,
  writeProjectFile,
  type BackupFileEntry,
  type FolderProject,
} from '../folders/projectFolder';
import { projectFolderName, rememberProjectFolder, rememberedProjectFolder } from '../folders/projectPaths';
import { hasUnsavedChanges } from '../folders/unsavedChanges';
import { appDb } from '../records/db';
import { referencedPictures } from '../pictures/referencedPictures';
import { backupStampToLocal } from '../folders/timeTexts';
import { checkProjectFolder } from './folderPresence';
import { queueFolderWrite } from './folderWrites';
import { changeCount, errorText, folderWritten } from './storeHelpers';
import { useProjectStore } from './useProjectStore';

/** The project in the app that a file would replace. */
export interface StoredCopy {
  title: string;
  /** It is the project open in the workspace. */
  open: boolean;
  /** It holds changes its folder's project file does not, so the file cannot hold them either. */
  unsaved: boolean;
}

/**
 * Asked before a file replaces a project: the file, how much newer the
 * stored project is, whether it exists, and, when it does, that project.
 */
export type ConfirmOpen = (
  backup: ProjectBackup,
  ageDifferenceMs: number,
  exists: boolean,
  stored: StoredCopy | undefined,
) => boolean | Promise<boolean>;

/**
 * Asked before Save as replaces the project file of another book in the
 * chosen folder: the folder and that book's title.
 */
export type ConfirmReplace = (folder: string, otherTitle: string) => boolean | Promise<boolean>;

/** A folder whose project file belongs to another project; nothing was written. */
class FolderHoldsAnotherBook extends Error {
  constructor(folder: string, other: FolderProject) {
    super(anotherBookNotice(folder, other));
    this.name = 'FolderHoldsAnotherBook';
  }
}

/** The project's own folder is not where it was; nothing was written. */
class FolderGone extends Error {
  readonly folder: string;
  constructor(folder: string) {
    super(`${projectFolderName(folder)} is no longer where it was. Nothing was written.`);
    this.name = 'FolderGone';
    this.folder = folder;
  }
}

function anotherBookNotice(folder: string, other: FolderProject): string {
  return `${projectFolderName(folder)} holds another book, "${other.title}". Nothing was written.`;
}

interface FolderWrite {
  wrote: boolean;
  /** Set when the project file was written but some pictures were not. */
  picturesFailed: boolean;
  /** What the save's notice must add: the folder's pictures that cannot be used. */
  note?: string | undefined;
}

/** The notice, followed by the note when there is one. */
function withNote(notice: string, note: string | undefined): string {
  if (note === undefined) return notice;
  return `${notice.endsWith('.') ? notice : `${notice}.`} ${note}`;
}

const store = () => useProjectStore.getState();
const notify = (notice: string): void => { store().setNotice(notice); };

/** How a save treats an import being arranged: `keep` ends the arranging with the save. */
export type ImportOnSave = 'keep' | 'leave';

interface FolderTarget {
  /** The id of another project whose folder the author agreed to take over. */
  replacing?: string | undefined;
  importOnSave?: ImportOnSave | undefined;
  /** The author chose the folder for this save (Save as): it is made if it is not there. */
  chosen?: boolean | undefined;
}

/**
 * Keeping an import clears its flag before the project is read for the
 * file, so the file never says "provisional" and the save, which counts
 * that change, leaves the project saved. A write that fails puts the flag
 * back: nothing is kept that was not written.
 */
async function writeNow(projectId: string, folder: string, target: FolderTarget): Promise<FolderWrite> {
  // The folder the project was last saved in is never made again: if it has
  // gone, the author moved or deleted it, and a new one at the old place
  // would split the book in two. Only a folder the author chose is made.
  const savedThere = target.chosen !== true && rememberedProjectFolder(projectId) === folder;
  if (savedThere && !(await projectFolderExists(folder))) throw new FolderGone(folder);
  // Checked in turn, right before writing, as an earlier write may have changed the folder.
  const owner = await folderProject(folder);
  if (owner && owner.id !== projectId && owner.id !== target.replacing) throw new FolderHoldsAnotherBook(folder, owner);
  // A design change still waiting for its write belongs in this save.
  await flushProjectPatch();
  const keeping =
    target.importOnSave === 'keep' && store().currentProjectId === projectId && store().manuscript?.project.provisional === true;
  if (keeping) await store().keepImport();
  const changesSeen = changeCount();
  let backup: ProjectBackup;
  try {
    if (!savedThere) await ensureProjectFolders(folder);
    backup = await exportProjectBackup(projectId);
    await writeProjectFile(folder, backupText(backup));
  } catch (error) {
    if (keeping) await store().patchProject({ provisional: true });
    // Gone after the look above: the write failed inside it rather than make it again.
    if (savedThere && !(await projectFolderExists(folder))) throw new FolderGone(folder);
    throw error;
  }
  rememberProjectFolder(projectId, folder);
  if (store().currentProjectId === projectId) store().markSaved(folder, changesSeen);
  // Switched away meanwhile: the project's unsaved state is still brought up to date.
  else folderWritten(projectId, changesSeen);
  const pictures = await reconcileProjectImages(projectId, folder, referencedPictures(backup));
  await removeUnnamedPictures(projectId, folder, backup).catch((error: unknown) =>
    log.warn(`Could not remove unused pictures from ${folder}: ${errorText(error)}`, 'project folder').catch(() => undefined),
  );
  const notices = reconcileNotices(pictures, projectFolderName(folder));
  if (notices.unwritten === undefined) return { wrote: true, picturesFailed: false, note: notices.unread };
  await log.warn(`Could not write pictures into ${folder}: ${notices.unwritten}`, 'project folder').catch(() => undefined);
  notify(withNote(`Saved, but some pictures could not be written into ${projectFolderName(folder)}: ${notices.unwritten}.`, notices.unread));
  return { wrote: true, picturesFailed: true };
}

/**
 * Stores the writes still waiting on a timer (the editor's open document),
 * so a save never leaves out what was typed last; false, with a notice,
 * when one of them fails.
 */
async function storePendingWrites(): Promise<boolean> {
  try {
    await flushPendingSaves();
    return true;
  } catch (error) {
    notify(`Not saved: a change could not be stored first. ${errorText(error)}`);
    return false;
  }
}

async function writeFolder(folder: string, target: FolderTarget = {}): Promise<FolderWrite> {
  const projectId = store().manuscript?.project.id;
  if (projectId === undefined) return { wrote: false, picturesFailed: false };
  try {
    // The project is fixed now: a write that waits its turn still writes this project.
    const key = [projectId, folder, target.replacing ?? '', target.importOnSave ?? 'leave', target.chosen === true].join('\n');
    return await queueFolderWrite(key, () => writeNow(projectId, folder, target));
  } catch (error) {
    // The author is asked what to do about a folder that has gone; no notice says more.
    if (error instanceof FolderGone) {
      if (store().currentProjectId === projectId) store().folderMissing(error.folder);
    } else notify(error instanceof FolderHoldsAnotherBook ? error.message : errorText(error));
    return { wrote: false, picturesFailed: false };
  }
}

/** Writes the open project into the folder; answers whether it wrote. */
export async function writeProjectFolder(folder: string): Promise<boolean> {
  if (!(await storePendingWrites())) return false;
  return (await writeFolder(folder)).wrote;
}

/**
 * Without `confirmReplace`, a folder holding another book is refused with a
 * notice; with it, the author is asked first. With `importOnSave` 'keep', an
 * import being arranged is kept by this save, and only if it writes.
 */
export async function saveProjectAs(confirmReplace?: ConfirmReplace, importOnSave: ImportOnSave = 'leave'): Promise<boolean> {
  if (!(await storePendingWrites())) return false;
  const manuscript = store().manuscript;
  if (!manuscript) return false;
  if (!isDesktopApp()) {
    notify('Saving to a folder needs the desktop app.');
    return false;
  }
  let folder: string | undefined;
  let other: FolderProject | undefined;
  try {
    folder = await chooseNewProjectFolder(manuscript.project.title);
    other = folder === undefined ? undefined : await folderProject(folder);
  } catch (error) {
    notify(errorText(error));
    return false;
  }
  if (folder === undefined) return false;
  if (other?.id === manuscript.project.id) other = undefined;
  if (other && !confirmReplace) {
    notify(anotherBookNotice(folder, other));
    return false;
  }
  if (other && confirmReplace && !(await confirmReplace(folder, other.title))) return false;
  const outcome = await writeFolder(folder, { replacing: other?.id, importOnSave, chosen: true });
  if (outcome.wrote && !outcome.picturesFailed) notify(withNote(`Saved to ${folder}`, outcome.note));
  return outcome.wrote;
}

export async function saveProject(confirmReplace?: ConfirmReplace): Promise<boolean> {
  // First, so that a pending edit counts as a change to save.
  if (!(await storePendingWrites())) return false;
  const found = await checkProjectFolder();
  if (found === undefined) return false;
  if (found.kind === 'none') return saveProjectAs(confirmReplace);
  if (found.kind === 'missing') {
    // Asked again rather than for a new folder: the author may have moved it and can open it from there.
    store().folderMissing(found.folder);
    return false;
  }
  const filePath = found.folder;
  const { dirty, manuscript } = store();
  if (!manuscript) return false;
  if (!dirty) {
    // Nothing to write, but pictures missing from the folder are put back.
    const pictures = await reconcileProjectImages(manuscript.project.id, filePath);
    const name = projectFolderName(filePath);
    const notices = reconcileNotices(pictures, name);
    let notice: string;
    if (notices.unwritten !== undefined) notice = `Some pictures could not be written into ${name}: ${notices.unwritten}.`;
    else if (pictures.restored === 0) notice = 'No changes to save.';
    else notice = `Put ${String(pictures.restored)} ${pictures.restored === 1 ? 'picture' : 'pictures'} back into ${name}.`;
    notify(withNote(notice, notices.unread));
    return true;
  }
  const outcome = await writeFolder(filePath);
  if (outcome.wrote && !outcome.picturesFailed) notify(withNote(`Saved ${projectFolderName(filePath)}`, outcome.note));
  return outcome.wrote;
}

async function ageDifference(backup: ProjectBackup): Promise<number> {
  const exported = Date.parse(backup.exportedAt);
  // A file without a readable time gives no age to compare.
  return Number.isNaN(exported) ? 0 : (await latestEditTime(backup.project.id)) - exported;
}

/** Replaces the project's records by the file's and opens it. */
export async function openBackup(backup: ProjectBackup, folder: string | undefined): Promise<void> {
  const id = backup.project.id;
  // A waiting design write of the project being replaced must not land on the restored records.
  dropProjectPatch(id);
  await flushProjectPatch();
  await restoreProjectBackup(backup);
  if (folder !== undefined) rememberProjectFolder(id, folder);
  // So the load takes the design settings from the restored record.
  useProjectStore.setState({ bookSeededFor: undefined });
  await store().switchProject(id);
  if (folder !== undefined) store().markSaved(folder);
  // Opened from a file, the project now differs from the folder it is remembered in.
  else if (store().filePath !== undefined) store().markDirty();
  const mended = repairsNotice(backupRepairs(backup));
  notify(mended === '' ? `Opened ${backup.project.title}` : `Opened ${backup.project.title}. ${mended}`);
}

/** The stored project with that id, as the question before replacing it names it. */
async function storedCopy(id: string): Promise<StoredCopy | undefined> {
  const project = await appDb.projects.get(id);
  if (project === undefined) return undefined;
  const { currentProjectId, dirty } = store();
  const open = currentProjectId === id;
  return { title: project.title, open, unsaved: hasUnsavedChanges(id) || (open && dirty) };
}

/** Asks before the file replaces its project in the app; yes at once when the project is not there. */
async function confirmReplacing(backup: ProjectBackup, confirm: ConfirmOpen): Promise<boolean> {
  // Typing still waiting for its write counts as a change of the copy in the app.
  await flushPendingSaves();
  const stored = await storedCopy(backup.project.id);
  if (stored === undefined) return confirm(backup, 0, false, undefined);
  return confirm(backup, await ageDifference(backup), true, stored);
}

/** Parses the text, asks, and opens it; answers whether it opened. Errors propagate. */
export async function importBackupText(text: string, folder: string | undefined, confirm: ConfirmOpen): Promise<boolean> {
  const backup = parseProjectBackup(text);
  if (!(await confirmReplacing(backup, confirm))) return false;
  await openBackup(backup, folder);
  return true;
}

export async function openProjectFolder(confirm: ConfirmOpen): Promise<void> {
  try {
    const folder = await chooseFolder();
    if (folder === undefined) return;
    if (!(await hasProjectFile(folder))) {
      notify('That folder has no project.json inside it.');
      return;
    }
    await importBackupText(await readProjectFile(folder), folder, confirm);
  } catch (error) {
    notify(errorText(error));
  }
}

export async function importProjectFile(confirm: ConfirmOpen): Promise<void> {
  try {
    const path = await chooseProjectFile();
    if (path === undefined) return;
    if (await importBackupText(await readPickedText(path, PROJECT_FILE_LIMIT_BYTES), undefined, confirm)) {
      notify('Imported. Use Save as to turn it into a project folder.');
    }
  } catch (error) {
    notify(errorText(error));
  }
}

/** A file the browser's picker read, outside the desktop shell. */
export async function importProjectText(text: string, confirm: ConfirmOpen): Promise<boolean> {
  try {
    return await importBackupText(text, undefined, confirm);
  } catch (error) {
    notify(errorText(error));
    return false;
  }
}

/** The open project's backups, newest first, their times in local form. */
export async function listProjectBackups(): Promise<BackupFileEntry[]> {
  const folder = store().filePath;
  if (folder === undefined) return [];
  try {
    const entries = await listBackupFiles(folder);
    return entries.map((entry) => ({ ...entry, savedAt: backupStampToLocal(entry.savedAt) }));
  } catch (error) {
    notify(errorText(error));
    return [];
  }
}

/** Opens a backup of the folder; the project stays unsaved, so the next save writes it. */
export async function restoreBackupFile(entry: BackupFileEntry, confirm: ConfirmOpen): Promise<void> {
  try {
    const backup = parseProjectBackup(await readBackupFile(entry));
    if (!(await confirmReplacing(backup, confirm))) return;
    await openBackup(backup, undefined);
    store().markDirty();
  } catch (error) {
    notify(errorText(error));
  }
}
