// The project's pictures made ready for an export. Pictures are read one
// after another; one that is missing, cannot be read or decoded, cannot be
// re-encoded or has a name no book file can hold is passed over, the writers
// show its description instead, and it is noted with its reason in
// `leftOut` for the export's notice.

import { decodeToCanvas, downscaleImage } from '../data/pictures/imageBytes';
import { pictureCodec } from '../data/pictures/pictureCodec';
import { imageMimeType, readProjectImage } from '../data/pictures/projectImages';
import { isSafePictureName } from '../data/pictures/pictureNames';
import { drawingOnlySvgBytes, SVG_MIME } from '../data/pictures/svgDrawing';
import { MISSING_PICTURE, pictureErrorReason, UNREADABLE_PICTURE, UNSAFE_PICTURE_NAME, type UnusablePicture } from '../data/pictures/unusablePictures';
import { imagesFolder, joinFolderPath } from '../data/folders/projectPaths';
import type { BookDocument } from './bookDocument';
import { imageNames } from './buildDocument';
import { EPUB_CORE_IMAGE_TYPES, type EpubCover, type EpubPicture } from './epub';
import { DOCX_IMAGE_MAX_PX, pictureKindFromName, type ManuscriptPicture } from './manuscriptDocx';

export interface PictureSource {
  projectId: string;
  /** The project folder, undefined outside the desktop shell. */
  folder: string | undefined;
}

/** The picture's bytes, or undefined with the reason noted in `leftOut`. */
async function read(source: PictureSource, name: string, leftOut: UnusablePicture[]): Promise<Uint8Array | undefined> {
  if (!isSafePictureName(name)) {
    leftOut.push({ name, reason: UNSAFE_PICTURE_NAME });
    return undefined;
  }
  try {
    const bytes = await readProjectImage(source.projectId, source.folder, name);
    if (!bytes) leftOut.push({ name, reason: MISSING_PICTURE });
    return bytes;
  } catch (error) {
    console.warn(`Could not read picture ${name}:`, error);
    const path = source.folder === undefined ? name : joinFolderPath(imagesFolder(source.folder), name);
    leftOut.push({ name, reason: pictureErrorReason(error, path) });
    return undefined;
  }
}

export const NOT_IN_WORD = 'a kind a Word file does not take';

/** Pictures for the Word writer: its four kinds only, none wider than it takes. */
export async function manuscriptPictures(
  source: PictureSource | undefined,
  document: BookDocument,
  leftOut: UnusablePicture[] = [],
): Promise<Map<string, ManuscriptPicture>> {
  const pictures = new Map<string, ManuscriptPicture>();
  if (!source) return pictures;
  for (const name of imageNames(document)) {
    const kind = pictureKindFromName(name);
    if (kind === null) {
      leftOut.push({ name, reason: NOT_IN_WORD });
      continue;
    }
    const bytes = await read(source, name, leftOut);
    if (!bytes) continue;
    const mime = imageMimeType(name);
    const picture = await pictureCodec().load(bytes, mime).catch(() => undefined);
    if (!picture) {
      leftOut.push({ name, reason: UNREADABLE_PICTURE });
      continue;
    }
    const data = await downscaleImage(bytes, mime, DOCX_IMAGE_MAX_PX);
    // A picture reduced in size comes back as JPEG when it was one, else as PNG.
    const type = data === bytes || kind === 'jpg' ? kind : 'png';
    pictures.set(name, { data, type, ratio: picture.width / picture.height });
  }
  return pictures;
}

/**
 * The bytes in a type every EPUB reader shows: WebP, AVIF and other kinds
 * are drawn and re-encoded as PNG; undefined when that cannot be done. An
 * SVG goes as drawing only, as a project made before that rule may hold
 * one with scripts or outside references; undefined when it is no SVG.
 */
export async function epubPictureBytes(bytes: Uint8Array, mime: string): Promise<EpubPicture | undefined> {
  if (mime === SVG_MIME) {
    const drawing = drawingOnlySvgBytes(bytes);
    return drawing ? { data: drawing, mime } : undefined;
  }
  if (mime in EPUB_CORE_IMAGE_TYPES) return { data: bytes, mime };
  const decoded = await decodeToCanvas(bytes, mime);
  const png = await decoded?.canvas.encode('image/png', 1).catch(() => undefined);
  return png ? { data: png, mime: 'image/png' } : undefined;
}

export const EPUB_IMAGE_MAX_PX = 1600;

/**
 * The book's pictures, none wider than a reading device needs. A picture
 * reduced in size comes back as JPEG when it was one, else as PNG, and is
 * listed with the type of the bytes it now holds.
 */
export async function epubPictures(
  source: PictureSource | undefined,
  document: BookDocument,
  leftOut: UnusablePicture[] = [],
): Promise<Map<string, EpubPicture>> {
  const pictures = new Map<string, EpubPicture>();
  if (!source) return pictures;
  for (const name of imageNames(document)) {
    const bytes = await read(source, name, leftOut);
    if (!bytes) continue;
    const mime = imageMimeType(name);
    const scaled = await downscaleImage(bytes, mime, EPUB_IMAGE_MAX_PX);
    const scaledMime = scaled === bytes || mime === 'image/jpeg' ? mime : 'image/png';
    const picture = await epubPictureBytes(scaled, scaledMime);
    if (picture) pictures.set(name, picture);
    else leftOut.push({ name, reason: UNREADABLE_PICTURE });
  }
  return pictures;
}

export async function epubCover(
  source: PictureSource | undefined,
  name: string | undefined,
  leftOut: UnusablePicture[] = [],
): Promise<EpubCover | undefined> {
  if (!source || name === undefined || name === '') return undefined;
  const bytes = await read(source, name, leftOut);
  if (!bytes) return undefined;
  const picture = await epubPictureBytes(bytes, imageMimeType(name));
  if (!picture) leftOut.push({ name, reason: UNREADABLE_PICTURE });
  return picture ? { name, ...picture } : undefined;
}
