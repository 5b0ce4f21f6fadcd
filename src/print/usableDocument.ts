// What the engine is sent of a document. A chapter's stored print overrides
// are read value by value: a member of the wrong type would fail the whole
// book there, so a bad member is dropped and the chapter follows the book
// for it.

import { isBarePictureName } from '../data/pictures/pictureNames';
import type { Block, BookDocument } from '../publishing/bookDocument';
import { normalizeChapterArt, normalizeChapterVerso } from '../data/design/normalizePrintStyle';
import { hasPrintOverrides, type ChapterOverrides } from './printOverrides';
import { PRINT_ORNAMENTS } from '../data/design/printTables';

const DROP_CAPS = ['none', 'sunken', 'raised'] as const;
const DROP_CAP_LINES = [2, 3, 4];

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);
const isOrnament = (value: unknown): value is string => PRINT_ORNAMENTS.some((o) => o.id === value);

/** The overrides the engine can use; undefined when none is left. */
export function normalizeChapterOverrides(stored: unknown): ChapterOverrides | undefined {
  if (!isObject(stored)) return undefined;
  const overrides: ChapterOverrides = {};
  if (isObject(stored.art)) overrides.art = normalizeChapterArt(stored.art);
  if (isObject(stored.verso)) overrides.verso = normalizeChapterVerso(stored.verso);
  if (isOrnament(stored.ornament)) overrides.ornament = stored.ornament;
  if (isOrnament(stored.sceneOrnament)) overrides.sceneOrnament = stored.sceneOrnament;
  const dropCap = DROP_CAPS.find((d) => d === stored.dropCap);
  if (dropCap) overrides.dropCap = dropCap;
  if (typeof stored.dropCapLines === 'number' && DROP_CAP_LINES.includes(stored.dropCapLines)) {
    overrides.dropCapLines = stored.dropCapLines;
  }
  return hasPrintOverrides(overrides) ? overrides : undefined;
}

// A picture named by anything but a bare picture name could be read from
// outside the project's `images` folder; it counts as missing.
const strayPicture = (block: Block): boolean => block.type === 'image' && block.name !== '' && !isBarePictureName(block.name);

/**
 * The document as the engine may have it: every chapter's overrides read as
 * above, and no picture named outside the `images` folder. The same document
 * when nothing changes.
 */
export function usableDocument(document: BookDocument): BookDocument {
  const carries = (block: Block): boolean => (block.type === 'chapterBreak' && block.overrides !== undefined) || strayPicture(block);
  if (!document.blocks.some(carries)) return document;
  const blocks = document.blocks.filter((block) => !strayPicture(block)).map((block): Block => {
    if (block.type !== 'chapterBreak' || block.overrides === undefined) return block;
    const overrides = normalizeChapterOverrides(block.overrides);
    const { overrides: _dropped, ...rest } = block;
    return overrides ? { ...rest, overrides } : rest;
  });
  return { ...document, blocks };
}
