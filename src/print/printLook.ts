// The print edition keeps a look of its own, read by the book look's
// normaliser like the ebook's.

export type Look = Record<string, unknown>;

/** The look read from a stored value; every missing group takes its default. */
export function readPrintLook(stored: unknown): Look {
  return typeof stored === 'object' && stored !== null && !Array.isArray(stored) ? { ...(stored as Look) } : {};
}
