// The pictures and artwork a PDF run hands the engine, copied from the
// project's `images` folder into the run's own folder: pictures reduced to
// the pixels the print needs, artwork as it is (an SVG as drawing only).
// The engine reads PNG and JPEG only, so any other picture goes as PNG, under
// a name of its own ending in ".png", and the document and style sent name
// that copy. A picture that cannot be copied (missing, a folder, over the
// size bound, not drawable) is left out of what is sent and named with its
// reason for the author. Only bare picture names are joined to a folder, so
// no name from a document or a style can reach outside it.

import { isBarePictureName, isSafePictureName } from '../data/pictures/pictureNames';
import { imageMimeType, pictureLimitBytes } from '../data/pictures/projectImages';
import { drawingOnlySvgBytes, SVG_MIME } from '../data/pictures/svgDrawing';
import { MISSING_PICTURE, pictureErrorReason, UNREADABLE_PICTURE, UNSAFE_PICTURE_NAME, type UnusablePicture } from '../data/pictures/unusablePictures';
import { imagesFolder, joinFolderPath } from '../data/folders/projectPaths';
import { readFolderBytes } from '../data/folders/folderReads';
import { fs } from '../shell';
import { TARGET_PPI } from './artBoxes';
import { BLEED_WIDTH_IN } from './pageModel';
import { engineReads, printableBytes } from './printablePicture';
import type { Block, BookDocument } from '../publishing/bookDocument';
import type { PrintStyle } from '../data/design/printStyle';
import { trimSize } from '../data/design/printTables';

export const UNDRAWABLE_SVG = 'not a drawing that can be read';

type Read = { bytes: Uint8Array; reason?: undefined } | { bytes?: undefined; reason: string };

/** The picture's bytes from the project folder, or why there are none. */
async function readPicture(projectDir: string, name: string): Promise<Read> {
  if (!isBarePictureName(name)) return { reason: MISSING_PICTURE };
  if (!isSafePictureName(name)) return { reason: UNSAFE_PICTURE_NAME };
  const source = joinFolderPath(imagesFolder(projectDir), name);
  try {
    if (!(await fs.exists(source, { within: projectDir }))) return { reason: MISSING_PICTURE };
    return { bytes: await readFolderBytes(source, projectDir, pictureLimitBytes(name)) };
  } catch (error) {
    return { reason: pictureErrorReason(error, source) };
  }
}

/** Writes the copy into the run's `images` folder. */
async function writeCopy(tempDir: string, name: string, bytes: Uint8Array): Promise<void> {
  const folder = imagesFolder(tempDir);
  // Never with its parents: a run folder removed under the run (the program
  // closing) must not be made again here and left behind.
  if (!(await fs.exists(folder))) await fs.mkdir(folder);
  await fs.writeFile(joinFolderPath(folder, name), bytes);
}

/**
 * Names for the copies drawn into PNG: the picture's name with ".png" for
 * its extension, numbered when the book names another file so.
 */
export class CopyNames {
  private readonly taken: Set<string>;

  constructor(named: Iterable<string>) {
    this.taken = new Set(named);
  }

  png(name: string): string {
    const stem = name.slice(0, name.lastIndexOf('.'));
    let copy = `${stem}.png`;
    for (let n = 2; this.taken.has(copy); n += 1) copy = `${stem}-${String(n)}.png`;
    this.taken.add(copy);
    return copy;
  }
}

type Copy = { name: string; bytes: Uint8Array; reason?: undefined } | { name?: undefined; bytes?: undefined; reason: string };

/**
 * The copy the engine reads: PNG and JPEG reduced to `widthPx` under their
 * own name (one the engine cannot decode is its to report), any other kind
 * drawn into PNG under a new name, an SVG as drawing only first.
 */
async function printCopy(bytes: Uint8Array, name: string, widthPx: number, names: CopyNames): Promise<Copy> {
  if (engineReads(name)) return { name, bytes: (await printableBytes(bytes, name, widthPx)) ?? bytes };
  const source = imageMimeType(name) === SVG_MIME ? drawingOnlySvgBytes(bytes) : bytes;
  if (!source) return { reason: UNDRAWABLE_SVG };
  const png = await printableBytes(source, name, widthPx);
  return png ? { name: names.png(name), bytes: png } : { reason: UNREADABLE_PICTURE };
}

export interface PictureCopies {
  /** Each copied picture's name in the run's folder, by its name in the book. */
  copies: Map<string, string>;
  leftOut: UnusablePicture[];
}

/** Copies each picture, reduced to its width; answers the copies' names and the pictures left out with their reasons. */
export async function copyDownscaledImages(
  projectDir: string,
  required: ReadonlyMap<string, number>,
  tempDir: string,
  names: CopyNames = new CopyNames(required.keys()),
): Promise<PictureCopies> {
  const copies = new Map<string, string>();
  const leftOut: UnusablePicture[] = [];
  for (const [name, widthPx] of required) {
    const read = await readPicture(projectDir, name);
    const copy: Copy = read.bytes ? await printCopy(read.bytes, name, widthPx, names) : { reason: read.reason };
    if (copy.name === undefined) {
      leftOut.push({ name, reason: copy.reason });
      continue;
    }
    await writeCopy(tempDir, copy.name, copy.bytes);
    copies.set(name, copy.name);
  }
  return { copies, leftOut };
}

export type ArtworkUse = 'drawing' | 'picture';

export interface ArtworkFile {
  name: string;
  // Drawings (custom ornaments, frame corners) are SVG the engine draws
  // itself; pictures (chapter art, facing pages) must be raster for it.
  use: ArtworkUse;
}

/** Every artwork file the style and the chapters name, in the order the engine meets them. */
export function artworkFiles(style: PrintStyle, blocks: readonly Block[]): ArtworkFile[] {
  const { scene, chapter, part } = style.customOrnaments;
  const files: ArtworkFile[] = [
    { name: scene.file, use: 'drawing' },
    { name: chapter.file, use: 'drawing' },
    { name: part.file, use: 'drawing' },
    { name: style.chapterArt.file, use: 'picture' },
    { name: style.chapterFrame.corner, use: 'drawing' },
    { name: style.chapterVerso.file, use: 'picture' },
  ];
  for (const block of blocks) {
    if (block.type !== 'chapterBreak') continue;
    const { overrides } = block;
    if (typeof overrides !== 'object' || overrides === null) continue;
    for (const key of ['art', 'verso']) {
      const file = (overrides as Record<string, { file?: unknown } | undefined>)[key]?.file;
      if (typeof file === 'string') files.push({ name: file, use: 'picture' });
    }
  }
  return files.filter((f) => f.name !== '');
}

/**
 * Copies one artwork file, a drawing as drawing only; answers the copy's
 * name, or the reason there is none.
 */
export async function copyBundleFile(
  projectDir: string,
  file: ArtworkFile,
  tempDir: string,
  style: PrintStyle,
  names: CopyNames = new CopyNames([file.name]),
): Promise<{ name: string; reason?: undefined } | { name?: undefined; reason: string }> {
  const read = await readPicture(projectDir, file.name);
  if (!read.bytes) return read;
  let copy: Copy;
  if (file.use === 'picture') {
    // Artwork may run off the page, so a drawing is rasterised at the bleed sheet's width.
    const widthPx = Math.ceil((trimSize(style.page.trimId).width + BLEED_WIDTH_IN) * TARGET_PPI);
    copy = engineReads(file.name) ? { name: file.name, bytes: read.bytes } : await printCopy(read.bytes, file.name, widthPx, names);
  } else {
    // The engine draws ornaments and frame corners itself, from SVG.
    const drawing = imageMimeType(file.name) === SVG_MIME ? drawingOnlySvgBytes(read.bytes) : read.bytes;
    copy = drawing ? { name: file.name, bytes: drawing } : { reason: UNDRAWABLE_SVG };
  }
  if (copy.name === undefined) return copy;
  await writeCopy(tempDir, copy.name, copy.bytes);
  return { name: copy.name };
}

/** The document without the `image` blocks whose picture was not copied, the others naming their copies. */
export function withCopiedPictures(document: BookDocument, copies: ReadonlyMap<string, string>): BookDocument {
  const changed = (block: Block): boolean => block.type === 'image' && block.name !== '' && copies.get(block.name) !== block.name;
  if (!document.blocks.some(changed)) return document;
  const blocks = document.blocks.flatMap((block): Block[] => {
    if (block.type !== 'image' || block.name === '') return [block];
    const copy = copies.get(block.name);
    return copy === undefined ? [] : [{ ...block, name: copy }];
  });
  return { ...document, blocks };
}

type Renamed = (file: string) => string;

function renamedOverrides(overrides: unknown, rename: Renamed): unknown {
  if (typeof overrides !== 'object' || overrides === null) return overrides;
  const out: Record<string, unknown> = { ...(overrides as Record<string, unknown>) };
  for (const key of ['art', 'verso']) {
    const value = out[key];
    if (typeof value !== 'object' || value === null) continue;
    const { file } = value as { file?: unknown };
    if (typeof file === 'string') out[key] = { ...value, file: rename(file) };
  }
  return out;
}

/**
 * The style and the document's chapter overrides with each artwork picture
 * naming its copy; a picture left out is named by none ("" is no picture).
 */
export function withCopiedArtwork(style: PrintStyle, document: BookDocument, copies: ReadonlyMap<string, string>): { style: PrintStyle; document: BookDocument } {
  const rename: Renamed = (file) => copies.get(file) ?? file;
  const blocks = document.blocks.map((block): Block => {
    if (block.type !== 'chapterBreak' || block.overrides === undefined) return block;
    return { ...block, overrides: renamedOverrides(block.overrides, rename) };
  });
  return {
    style: {
      ...style,
      chapterArt: { ...style.chapterArt, file: rename(style.chapterArt.file) },
      chapterVerso: { ...style.chapterVerso, file: rename(style.chapterVerso.file) },
    },
    document: { ...document, blocks },
  };
}

export interface PreparedBundle {
  document: BookDocument;
  style: PrintStyle;
  /** The pictures and artwork left out, each with its reason. */
  leftOut: UnusablePicture[];
}

/**
 * Copies every picture and artwork file the book names into the run's
 * folder; answers the document and style to send, naming the copies, and
 * what was left out.
 */
export async function copyBundle(
  projectDir: string,
  document: BookDocument,
  style: PrintStyle,
  required: ReadonlyMap<string, number>,
  tempDir: string,
): Promise<PreparedBundle> {
  const files = artworkFiles(style, document.blocks);
  const names = new CopyNames([...required.keys(), ...files.map((f) => f.name)]);
  const pictures = await copyDownscaledImages(projectDir, required, tempDir, names);
  const leftOut = [...pictures.leftOut];
  const artwork = new Map<string, string>();
  const done = new Set<string>();
  for (const file of files) {
    const key = `${file.use}\n${file.name}`;
    if (done.has(key)) continue;
    done.add(key);
    const copy = await copyBundleFile(projectDir, file, tempDir, style, names);
    if (copy.reason !== undefined) leftOut.push({ name: file.name, reason: copy.reason });
    if (file.use === 'picture') artwork.set(file.name, copy.name ?? '');
  }
  const sent = withCopiedArtwork(style, withCopiedPictures(document, pictures.copies), artwork);
  return { ...sent, leftOut };
}

/** Whether the book names a picture the engine cannot read as it is, so that a preview needs prepared copies too. */
export function hasPicturesToConvert(style: PrintStyle, blocks: readonly Block[]): boolean {
  const pictures = blocks.flatMap((b) => (b.type === 'image' ? [b.name] : []));
  for (const file of artworkFiles(style, blocks)) if (file.use === 'picture') pictures.push(file.name);
  return pictures.some((name) => name !== '' && !engineReads(name));
}
