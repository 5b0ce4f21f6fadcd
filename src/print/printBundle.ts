// The pictures and artwork a PDF run hands the engine, copied from the
// project's `images` folder into the run's own folder: pictures reduced to
// the pixels the print needs, artwork as it is (an SVG as drawing only).
// Only bare picture names are joined to a folder, so no name from a
// document or a style can reach outside it; any other name counts as
// missing.

import { isBarePictureName } from '../data/pictures/pictureNames';
import { imageMimeType } from '../data/pictures/projectImages';
import { drawingOnlySvgBytes, SVG_MIME } from '../data/pictures/svgDrawing';
import { imagesFolder, joinFolderPath } from '../data/folders/projectPaths';
import { PICTURE_LIMIT_BYTES, readFolderBytes } from '../data/folders/folderReads';
import { fs } from '../shell';
import { TARGET_PPI } from './artBoxes';
import { BLEED_WIDTH_IN } from './pageModel';
import { engineReads, printableBytes } from './printablePicture';
import type { Block, BookDocument } from '../publishing/bookDocument';
import type { PrintStyle } from '../data/design/printStyle';
import { trimSize } from '../data/design/printTables';

async function sourceOf(projectDir: string, name: string): Promise<string | undefined> {
  if (!isBarePictureName(name)) return undefined;
  const source = joinFolderPath(imagesFolder(projectDir), name);
  return (await fs.exists(source, { within: projectDir })) ? source : undefined;
}

/**
 * Writes the copy; answers whether it did. An SVG goes as drawing only, as
 * a project made before that rule may hold one with scripts or outside
 * references, and one that is no SVG is not written.
 */
async function writeCopy(tempDir: string, name: string, bytes: Uint8Array): Promise<boolean> {
  const written = imageMimeType(name) === SVG_MIME ? drawingOnlySvgBytes(bytes) : bytes;
  if (!written) return false;
  const folder = imagesFolder(tempDir);
  // Never with its parents: a run folder removed under the run (the program
  // closing) must not be made again here and left behind.
  if (!(await fs.exists(folder))) await fs.mkdir(folder);
  await fs.writeFile(joinFolderPath(folder, name), written);
  return true;
}

/** Copies each picture, reduced to its width; answers the names copied. A picture missing from the folder is skipped. */
export async function copyDownscaledImages(
  projectDir: string,
  required: ReadonlyMap<string, number>,
  tempDir: string,
): Promise<Set<string>> {
  const copied = new Set<string>();
  for (const [name, widthPx] of required) {
    const source = await sourceOf(projectDir, name);
    if (source === undefined) continue;
    const bytes = await readFolderBytes(source, projectDir, PICTURE_LIMIT_BYTES);
    if (await writeCopy(tempDir, name, await printableBytes(bytes, name, widthPx))) copied.add(name);
  }
  return copied;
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

/** Copies one artwork file; does nothing when the folder holds no file of that name. */
export async function copyBundleFile(projectDir: string, file: ArtworkFile, tempDir: string, style: PrintStyle): Promise<void> {
  const source = await sourceOf(projectDir, file.name);
  if (source === undefined) return;
  let bytes = await readFolderBytes(source, projectDir, PICTURE_LIMIT_BYTES);
  if (file.use === 'picture' && !engineReads(file.name)) {
    // Artwork may run off the page, so a drawing is rasterised at the bleed sheet's width.
    const widthPx = Math.ceil((trimSize(style.page.trimId).width + BLEED_WIDTH_IN) * TARGET_PPI);
    bytes = await printableBytes(bytes, file.name, widthPx);
  }
  await writeCopy(tempDir, file.name, bytes);
}

/** The document without the `image` blocks whose picture was not copied; the same document when none is missing. */
export function withCopiedPictures(document: BookDocument, copied: ReadonlySet<string>): BookDocument {
  const missing = (block: Block): boolean => block.type === 'image' && block.name !== '' && !copied.has(block.name);
  if (!document.blocks.some(missing)) return document;
  return { ...document, blocks: document.blocks.filter((block) => !missing(block)) };
}

/** Whether the book names a picture the engine cannot read as it is, so that a preview needs prepared copies too. */
export function hasPicturesToConvert(style: PrintStyle, blocks: readonly Block[]): boolean {
  const pictures = blocks.flatMap((b) => (b.type === 'image' ? [b.name] : []));
  for (const file of artworkFiles(style, blocks)) if (file.use === 'picture') pictures.push(file.name);
  return pictures.some((name) => name !== '' && !engineReads(name));
}
