// Project pictures: files in the folder's `images`, named by a fresh UUID
// and the extension of their stored kind, with a copy of each in the
// database. Reads take the database copy first, so a picture keeps showing
// when its file is gone; a picture found only on disk is copied in on its
// first read. A name is joined to the folder only when it is a bare picture
// name, so a name from a record can never reach outside `images`.

import { dialog, fs } from '../../shell';
import { isDesktopApp } from '../folders/desktop';
import { normalizeImageBytes } from './imageBytes';
import { mirrorImage, readMirroredImage, removeMirroredImage } from './imageMirror';
import { newId } from '../records/newId';
import { pictureCodec } from './pictureCodec';
import { SVG_MIME, UNREADABLE_SVG, undeclaredSvgBytes } from './svgDrawing';
import { readSvgText } from './svgEncoding';
import { IMAGE_EXTENSIONS, IMAGE_MIME_TYPES, isBarePictureName } from './pictureNames';
import { baseName, imagesFolder, joinFolderPath } from '../folders/projectPaths';
import { PICTURE_LIMIT_BYTES, RefusedFile, SVG_LIMIT_BYTES, isRefusedPick, readFolderBytes, readPickedBytes, tooLargeToOpen } from '../folders/folderReads';

const OCTET_STREAM = 'application/octet-stream';

/** The stored kind's file extension. */
const EXTENSION_OF_TYPE: Readonly<Record<string, string>> = {
  'image/png': 'png',
  'image/jpeg': 'jpg',
  'image/gif': 'gif',
  'image/webp': 'webp',
  'image/avif': 'avif',
  'image/svg+xml': 'svg',
};

function extensionOf(name: string): string {
  const base = baseName(name);
  const dot = base.lastIndexOf('.');
  return dot < 0 ? '' : base.slice(dot + 1).toLowerCase();
}

/** The media type of the name's extension; "application/octet-stream" for any other. */
export function imageMimeType(name: string): string {
  const extension = extensionOf(name);
  return Object.hasOwn(IMAGE_MIME_TYPES, extension) ? (IMAGE_MIME_TYPES[extension] ?? OCTET_STREAM) : OCTET_STREAM;
}

export function isImageFileName(name: string): boolean {
  return name.includes('.') && imageMimeType(name) !== OCTET_STREAM;
}

/** The size bound of a picture of the name's kind: an SVG drawing's is the lower. */
export function pictureLimitBytes(name: string): number {
  return imageMimeType(name) === SVG_MIME ? SVG_LIMIT_BYTES : PICTURE_LIMIT_BYTES;
}

export async function pickImageFile(): Promise<string | undefined> {
  return (await dialog.open({ filters: [{ name: 'Image', extensions: [...IMAGE_EXTENSIONS] }] })) ?? undefined;
}

export async function pickSvgFile(): Promise<string | undefined> {
  return (await dialog.open({ filters: [{ name: 'SVG', extensions: ['svg'] }] })) ?? undefined;
}

/**
 * Whether the picked file holds drawing elements (path, circle or rect);
 * false when unreadable. A file too large to take, or one that is no
 * regular file, is refused with its reason rather than called no drawing;
 * one in an encoding not read is left for the import to refuse as no SVG.
 */
export async function looksLikeSvgDrawing(path: string): Promise<boolean> {
  let bytes: Uint8Array;
  try {
    bytes = await readPickedBytes(path, SVG_LIMIT_BYTES);
  } catch (error) {
    if (isRefusedPick(error)) throw error;
    return false;
  }
  const read = readSvgText(bytes);
  return !read || /<(?:path|circle|rect)\b/.test(read.text);
}

/** A file name with control characters, or bytes that were no UTF-8 (shown as U+FFFD), cannot be named back to the shell. */
const UNREADABLE_NAME = /[\p{Cc}\uFFFD]/u;

function unreadableFileName(path: string): string {
  return `The name of ${path.replace(/\p{Cc}/gu, '?')} holds characters that cannot be read; rename the file and add it again.`;
}

/**
 * Copies a picked picture into the project under a new name, re-encoded for
 * its kind, and into the database. Answers the new file name.
 */
export async function importProjectImage(projectId: string, folder: string, sourcePath: string): Promise<string> {
  // Refused before anything is read: such a name would be read as another file, or as none.
  if (UNREADABLE_NAME.test(baseName(sourcePath))) throw new Error(unreadableFileName(sourcePath));
  const extension = extensionOf(sourcePath);
  const type = imageMimeType(sourcePath);
  if (type === OCTET_STREAM) throw new Error(`Unsupported image type: .${extension}`);
  const stored = await normalizeImageBytes(await readPickedBytes(sourcePath, pictureLimitBytes(sourcePath)), type);
  const name = `${newId()}.${EXTENSION_OF_TYPE[stored.mime] ?? extension}`;
  const images = imagesFolder(folder);
  await fs.mkdir(images, { recursive: true, within: folder });
  await fs.writeFile(joinFolderPath(images, name), stored.bytes, { within: folder });
  await mirrorImage(projectId, name, stored.bytes, stored.mime);
  return name;
}

/** The picture's bytes: the database copy, else the folder's file (then copied in). */
export async function readProjectImage(
  projectId: string,
  folder: string | undefined,
  name: string,
): Promise<Uint8Array | undefined> {
  if (!isBarePictureName(name)) return undefined;
  const path = folder === undefined ? name : joinFolderPath(imagesFolder(folder), name);
  const limit = pictureLimitBytes(name);
  const copy = await readMirroredImage(projectId, name);
  // A copy taken in under an older, higher bound is held to the bound of now.
  if (copy && copy.bytes.length > limit) throw new RefusedFile(tooLargeToOpen(path, limit));
  if (copy) return copy.bytes;
  if (!isDesktopApp() || folder === undefined) return undefined;
  // A link in the folder is no picture of the project: it counts as missing.
  if (!(await fs.exists(path, { within: folder }))) return undefined;
  const bytes = await readFolderBytes(path, folder, limit);
  await mirrorImage(projectId, name, bytes, imageMimeType(name));
  return bytes;
}

/** Removes the database copy and, in the desktop shell with a folder, the file. */
export async function deleteProjectImage(projectId: string, folder: string | undefined, name: string): Promise<void> {
  if (!isBarePictureName(name)) return;
  await removeMirroredImage(projectId, name);
  if (!isDesktopApp() || folder === undefined) return;
  const path = joinFolderPath(imagesFolder(folder), name);
  if (await fs.exists(path, { within: folder })) await fs.remove(path, { within: folder });
}

/**
 * Displayable addresses by project and name. They are never released: a
 * file name is never reused for other bytes, so an address stays right for
 * as long as the interface runs.
 */
export const imageUrlCache = new Map<string, Promise<string | undefined>>();

export function imageCacheKey(projectId: string, name: string): string {
  return `${projectId}/${name}`;
}

async function makeImageUrl(projectId: string, folder: string | undefined, name: string): Promise<string | undefined> {
  try {
    const read = await readProjectImage(projectId, folder, name);
    const type = imageMimeType(name);
    // The web view expands what an SVG declares as it shows it: such a picture is not shown.
    const bytes = read && type === SVG_MIME ? undeclaredSvgBytes(read) : read;
    if (read && !bytes) console.warn(`Not showing picture ${name}: ${UNREADABLE_SVG}`);
    if (!bytes) return undefined;
    return URL.createObjectURL(new Blob([bytes.slice()], { type }));
  } catch (error) {
    console.warn(`Could not read picture ${name}:`, error);
    return undefined;
  }
}

/** An address that shows the picture, or undefined when it cannot be found. */
export async function projectImageUrl(
  projectId: string,
  folder: string | undefined,
  name: string,
): Promise<string | undefined> {
  if (!isBarePictureName(name)) return undefined;
  const key = imageCacheKey(projectId, name);
  let url = imageUrlCache.get(key);
  if (!url) {
    // The pending answer is cached too, so views asking at once share one address.
    url = makeImageUrl(projectId, folder, name);
    imageUrlCache.set(key, url);
  }
  const answer = await url;
  // A picture not found now may be found later (its folder comes back).
  if (answer === undefined && imageUrlCache.get(key) === url) imageUrlCache.delete(key);
  return answer;
}

export interface PictureSize {
  width: number;
  height: number;
}

/** The picture's size in pixels, or undefined when absent, undecodable or empty. */
export async function naturalImageSize(
  projectId: string,
  folder: string | undefined,
  name: string,
): Promise<PictureSize | undefined> {
  try {
    const bytes = await readProjectImage(projectId, folder, name);
    const picture = bytes && (await pictureCodec().load(bytes, imageMimeType(name)));
    return picture ? { width: picture.width, height: picture.height } : undefined;
  } catch {
    return undefined;
  }
}

export async function imageAspectRatio(
  projectId: string,
  folder: string | undefined,
  name: string,
): Promise<number | undefined> {
  const size = await naturalImageSize(projectId, folder, name);
  return size && size.width / size.height;
}
