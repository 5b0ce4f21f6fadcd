// The questions asked before a project file or backup is loaded. The frame's
// own (rail, project menu, start screen) gives a file's age in hours once it
// reaches one; the Settings tab's always in minutes.

import type { StoredCopy } from '../data/store/projectFileActions';

export const AGE_WARNING_AFTER_MS = 120_000;
const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;

export interface ConfirmText {
  title: string;
  body: string;
}

/** The project the file would replace is named, as the app holds it, and what would be lost said first. */
function replaceText(stored: StoredCopy): string {
  const where = stored.open ? 'is already open' : 'is already in your projects';
  const lost = stored.unsaved
    ? '\n\nWarning: the copy in the app has changes that are not in this file. Loading the file will lose them.'
    : '';
  return `"${stored.title}" ${where}. Loading this file will replace it.${lost}`;
}

/** "about 2 hours", "1 hour", "45 minutes": whole hours from one hour on, else minutes. */
export function fileAgeAmount(ageMs: number): string {
  const hours = Math.floor(ageMs / HOUR_MS);
  if (hours >= 1) return `${String(hours)} hour${hours === 1 ? '' : 's'}`;
  return `${String(Math.round(ageMs / MINUTE_MS))} minutes`;
}

/** `fileTitle` is the incoming file's; `stored` the project in the app it would replace, if any. */
export function frameOpenConfirmText(fileTitle: string, ageMs: number, stored: StoredCopy | undefined): ConfirmText {
  if (!stored) {
    return {
      title: 'Open this project?',
      body: `"${fileTitle}" will be added to your projects. Nothing currently open is affected.`,
    };
  }
  const warning =
    ageMs > AGE_WARNING_AFTER_MS
      ? `\n\nWarning: this file is older than the copy in the app by about ${fileAgeAmount(ageMs)}.`
      : '';
  return { title: 'Replace this project?', body: replaceText(stored) + warning };
}

export function settingsOpenConfirmText(fileTitle: string, ageMs: number, stored: StoredCopy | undefined): ConfirmText {
  if (!stored) return { title: 'Open this project?', body: `"${fileTitle}" will be added to your projects.` };
  const minutes = Math.round(ageMs / MINUTE_MS);
  const warning =
    ageMs > AGE_WARNING_AFTER_MS
      ? `\n\nWarning: this file is about ${String(minutes)} minutes older than the copy in the app.`
      : '';
  return { title: 'Replace this project?', body: replaceText(stored) + warning };
}

/** A save time as the author reads it; a stamp that is no time is shown as it stands. */
function localSaveTime(stamp: string): string {
  const time = Date.parse(stamp);
  return Number.isNaN(time) ? stamp : new Date(time).toLocaleString();
}

/**
 * Asked before a backup of the folder is opened: which state of the book it
 * holds, by the time that state was saved, then the Settings tab's question.
 */
export function backupOpenConfirmText(fileTitle: string, savedAt: string, ageMs: number, stored: StoredCopy | undefined): ConfirmText {
  const { title, body } = settingsOpenConfirmText(fileTitle, ageMs, stored);
  return { title, body: `This backup holds the book as it was saved at ${localSaveTime(savedAt)}.\n\n${body}` };
}

/** Asked before Save as writes into a folder that holds another book's project file. */
export function replaceFolderConfirmText(folderName: string, otherTitle: string): ConfirmText {
  return {
    title: 'Replace another book?',
    body: `${folderName} holds "${otherTitle}". Saving here replaces that book's project file; a copy of it is kept in the folder's backups.`,
  };
}
