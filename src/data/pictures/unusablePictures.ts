// Pictures a book names that cannot go into an export, and why. Every export
// follows one rule: a picture that cannot be read (missing, a folder, over
// the size bound, not a picture at all, or a name no book file can hold) is
// left out, as a missing one always was, and the author is told in one
// notice which pictures they were and why, never left to find out from the
// printed book.

export interface UnusablePicture {
  name: string;
  reason: string;
}

export const MISSING_PICTURE = 'not found';
export const UNREADABLE_PICTURE = 'not a picture that can be read';
export const UNSAFE_PICTURE_NAME = 'a name a book file cannot hold';

/**
 * The reason a read or write of the picture at `path` failed, without the path the
 * message starts with: "not a regular file", "too large to open (100 MB)".
 */
export function pictureErrorReason(error: unknown, path: string): string {
  const message = error instanceof Error ? error.message : String(error);
  let reason = message;
  if (message.startsWith(`${path}: `)) reason = message.slice(path.length + 2);
  else if (message.startsWith(`${path} `)) reason = message.slice(path.length + 1).replace(/^is /, '');
  return reason.trim() === '' ? UNREADABLE_PICTURE : reason;
}

/** A name as a notice shows it: characters that would break the line stand as "?". */
function shownName(name: string): string {
  return name.replace(/\p{Cc}/gu, '?');
}

/** The list of pictures with their reasons, each picture once, as one phrase: “a.png” (not found), “b.png” (…). */
export function unusablePictureList(pictures: readonly UnusablePicture[]): string {
  const seen = new Set<string>();
  const items: string[] = [];
  for (const { name, reason } of pictures) {
    if (seen.has(name)) continue;
    seen.add(name);
    items.push(`\u201c${shownName(name)}\u201d (${reason})`);
  }
  return items.join(', ');
}

/** The one notice an export gives for the pictures it left out; undefined when it left none out. */
export function leftOutNotice(pictures: readonly UnusablePicture[]): string | undefined {
  if (pictures.length === 0) return undefined;
  const one = new Set(pictures.map((p) => p.name)).size === 1;
  return `${one ? 'A picture was' : 'Some pictures were'} left out of the book: ${unusablePictureList(pictures)}.`;
}
