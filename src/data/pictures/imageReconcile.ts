// Bringing a project folder's `images` and the database's picture copies
// into agreement, in both directions and without ever deleting: files the
// database lacks are copied in, copies the folder lacks are written out
// (all of them, or only the pictures the project uses). A symbolic link in
// the folder counts as no file: it is never read into the database, and
// the shell replaces it, never its target, when the copy is written back.

import { fs } from '../../shell';
import { isDesktopApp } from '../folders/desktop';
import { listMirroredImages, mirrorImage, readMirroredImage } from './imageMirror';
import { imageMimeType } from './projectImages';
import { isBarePictureName } from './pictureNames';
import { imagesFolder, joinFolderPath } from '../folders/projectPaths';
import { PICTURE_LIMIT_BYTES, readFolderBytes } from '../folders/folderReads';

export interface ImageReconcileResult {
  /** Files copied into the database. */
  mirrored: number;
  /** Files written back to the folder. */
  restored: number;
  /** The error's text when the work stopped early; the counts are what was done. */
  failure?: string;
}

export interface ImageDiff {
  toMirror: string[];
  toRestore: string[];
}

/** The picture files in the folder's `images`; empty when it does not exist. */
export async function listFolderImages(folder: string): Promise<string[]> {
  const images = imagesFolder(folder);
  if (!(await fs.exists(images, { within: folder }))) return [];
  const entries = await fs.readDir(images, { within: folder });
  return entries.filter((e) => e.isFile && isBarePictureName(e.name)).map((e) => e.name);
}

export function diffImageSets(
  onDisk: readonly string[],
  inDatabase: readonly string[],
  only?: ReadonlySet<string>,
): ImageDiff {
  const disk = new Set(onDisk);
  const database = new Set(inDatabase);
  return {
    toMirror: onDisk.filter((name) => !database.has(name)),
    toRestore: inDatabase.filter((name) => !disk.has(name) && (only === undefined || only.has(name))),
  };
}

/** Lets the interface breathe between files of a large folder. */
function nextTurn(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

export async function reconcileProjectImages(
  projectId: string,
  folder: string,
  only?: ReadonlySet<string>,
): Promise<ImageReconcileResult> {
  const result: ImageReconcileResult = { mirrored: 0, restored: 0 };
  if (!isDesktopApp()) return result;
  try {
    const [onDisk, inDatabase] = await Promise.all([listFolderImages(folder), listMirroredImages(projectId)]);
    const diff = diffImageSets(onDisk, inDatabase.filter(isBarePictureName), only);
    const images = imagesFolder(folder);
    for (const name of diff.toMirror) {
      const bytes = await readFolderBytes(joinFolderPath(images, name), folder, PICTURE_LIMIT_BYTES);
      if (await mirrorImage(projectId, name, bytes, imageMimeType(name))) result.mirrored += 1;
      await nextTurn();
    }
    if (diff.toRestore.length > 0) {
      await fs.mkdir(images, { recursive: true, within: folder });
      for (const name of diff.toRestore) {
        const copy = await readMirroredImage(projectId, name);
        if (!copy) continue;
        await fs.writeFile(joinFolderPath(images, name), copy.bytes, { within: folder });
        result.restored += 1;
      }
    }
  } catch (error) {
    console.warn('Could not reconcile the images folder:', error);
    result.failure = error instanceof Error ? error.message : String(error);
  }
  return result;
}
