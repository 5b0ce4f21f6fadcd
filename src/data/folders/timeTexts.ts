// Times as the author reads them: "5 minutes ago" for recent saves, and the
// stamp of a backup file's name as a local date and time.

const SECOND_MS = 1000;
const ISO_TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{1,3}Z$/;

/** "just now", "n minutes ago", "n hours ago", else a local date and time. */
export function relativeTime(time: number, now: number): string {
  const seconds = Math.max(0, Math.round((now - time) / SECOND_MS));
  if (seconds < 45) return 'just now';
  const minutes = Math.round(seconds / 60);
  if (minutes < 60) return `${String(minutes)} minute${minutes === 1 ? '' : 's'} ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${String(hours)} hour${hours === 1 ? '' : 's'} ago`;
  return new Date(time).toLocaleString();
}

/**
 * A backup stamp (an ISO time with ":" and "." written as "-", such as
 * 2025-03-02T14-03-07-250Z) as a local date and time; a stamp that does not
 * read as a time is shown as it stands.
 */
export function backupStampToLocal(stamp: string): string {
  const [date, time] = stamp.split('T');
  if (date === undefined || time === undefined) return stamp;
  const [hours, minutes, seconds, millis] = time.replace(/Z$/, '').split('-');
  if (hours === undefined || minutes === undefined || seconds === undefined) return stamp;
  const iso = `${date}T${hours}:${minutes}:${seconds}.${millis ?? '000'}Z`;
  // Date.parse alone accepts far too much (it reads "T::.000Z" as a date in 2000).
  const parsed = ISO_TIME.test(iso) ? Date.parse(iso) : Number.NaN;
  return Number.isNaN(parsed) ? stamp : new Date(parsed).toLocaleString();
}
