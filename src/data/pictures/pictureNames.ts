// Picture file names as records hold them (`bundleImage` names, portraits,
// gallery pictures, covers, chapter art).
//
// Pictures live in the project's `images` folder and are referred to by file
// name alone. A name read from a record is trusted only when it is a bare
// file name with a picture extension: anything with a path separator or a
// leading dot could reach outside that folder once joined to it, and is
// treated as a missing picture.

export const IMAGE_MIME_TYPES: Readonly<Record<string, string>> = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  webp: 'image/webp',
  avif: 'image/avif',
  svg: 'image/svg+xml',
};

export const IMAGE_EXTENSIONS: readonly string[] = Object.keys(IMAGE_MIME_TYPES);

export function isBarePictureName(name: unknown): name is string {
  if (typeof name !== 'string' || name === '' || name.startsWith('.')) return false;
  if (name.includes('/') || name.includes('\\')) return false;
  const dot = name.lastIndexOf('.');
  return dot > 0 && Object.hasOwn(IMAGE_MIME_TYPES, name.slice(dot + 1).toLowerCase());
}

/**
 * Characters no picture name may hold: control characters (a line break
 * among them), the mark standing for bytes that were not UTF-8, halves of a
 * character, the two non-characters XML refuses, and the three that end or
 * escape a path inside a book's address ("#", "?", "%"). Such a name could
 * not be written into an ebook's package or a page as it stands.
 */
const UNSAFE_IN_NAME = /[\p{Cc}\p{Cs}\uFFFD\uFFFE\uFFFF#?%]/u;

/** Whether the bare picture name can be written as it stands into every file a book is made of. */
export function isSafePictureName(name: string): boolean {
  return isBarePictureName(name) && !UNSAFE_IN_NAME.test(name);
}
