// Which parts of the manuscript go into the ebook and the print edition,
// kept with the project and shared by both.

import type { SceneStatus } from '../records/records';

export interface BookContent {
  excludedChapterIds: string[];
  skipStatuses: SceneStatus[];
  titlePage: boolean;
  chapterHeading: string;
  /** Empty for none. */
  chapterSubheading: string;
  partHeading: string;
}

export const DEFAULT_BOOK_CONTENT: Readonly<BookContent> = Object.freeze({
  excludedChapterIds: Object.freeze([]) as unknown as string[],
  skipStatuses: Object.freeze([]) as unknown as SceneStatus[],
  titlePage: true,
  chapterHeading: 'Chapter {n}',
  chapterSubheading: '{title}',
  partHeading: '{title}',
});

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** An empty string is kept: it is how the author turns a subheading off. */
function stored<T>(value: unknown, fallback: T): T {
  return value === undefined || value === null ? fallback : (value as T);
}

export function normalizeBookContent(value: unknown): BookContent {
  if (!isObject(value)) return DEFAULT_BOOK_CONTENT;
  return {
    excludedChapterIds: Array.isArray(value.excludedChapterIds) ? (value.excludedChapterIds as string[]) : [],
    skipStatuses: Array.isArray(value.skipStatuses) ? (value.skipStatuses as SceneStatus[]) : [],
    titlePage: stored(value.titlePage, DEFAULT_BOOK_CONTENT.titlePage),
    chapterHeading: stored(value.chapterHeading, DEFAULT_BOOK_CONTENT.chapterHeading),
    chapterSubheading: stored(value.chapterSubheading, DEFAULT_BOOK_CONTENT.chapterSubheading),
    partHeading: stored(value.partHeading, DEFAULT_BOOK_CONTENT.partHeading),
  };
}
