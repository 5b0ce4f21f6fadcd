// Bringing a project folder's `images` and the database's picture copies
// into agreement, in both directions and without ever deleting: files the
// database lacks are copied in, copies the folder lacks are written out
// (all of them, or only the pictures the project uses). A symbolic link in
// the folder counts as no file: it is never read into the database, and
// the shell replaces it, never its target, when the copy is written back.
// A picture that cannot be taken in (over the size bound, unreadable, or
// named with characters no book file can hold) or written back does not
// stop the others; each is answered with its reason, and one that cannot
// be taken in is answered only the first time in a run of the program, so
// the author hears of it once rather than at every save.

import { fs } from '../../shell';
import { isDesktopApp } from '../folders/desktop';
import { listMirroredImages, mirrorImage, readMirroredImage } from './imageMirror';
import { imageMimeType, pictureLimitBytes } from './projectImages';
import { isBarePictureName, isSafePictureName } from './pictureNames';
import { pictureErrorReason, UNSAFE_PICTURE_NAME, unusablePictureList, type UnusablePicture } from './unusablePictures';
import { imagesFolder, joinFolderPath } from '../folders/projectPaths';
import { readFolderBytes } from '../folders/folderReads';

export interface ImageReconcileResult {
  /** Files copied into the database. */
  mirrored: number;
  /** Files written back to the folder. */
  restored: number;
  /** The error's text when the work stopped early; the counts are what was done. */
  failure?: string;
  /** Pictures that could not be written back into the folder, each with its reason. */
  unwritten?: UnusablePicture[];
  /** Pictures of the folder that cannot be taken in, not answered before in this run. */
  unread?: UnusablePicture[];
}

export interface ImageDiff {
  toMirror: string[];
  toRestore: string[];
}

/** The picture files in the folder's `images`, and those among them whose name no book file can hold. */
async function folderImages(folder: string): Promise<{ names: string[]; unsafe: string[] }> {
  const images = imagesFolder(folder);
  if (!(await fs.exists(images, { within: folder }))) return { names: [], unsafe: [] };
  const entries = await fs.readDir(images, { within: folder });
  const pictures = entries.filter((e) => e.isFile && isBarePictureName(e.name)).map((e) => e.name);
  return { names: pictures.filter(isSafePictureName), unsafe: pictures.filter((name) => !isSafePictureName(name)) };
}

/** The picture files in the folder's `images` that can be used; empty when it does not exist. */
export async function listFolderImages(folder: string): Promise<string[]> {
  return (await folderImages(folder)).names;
}

/** Pictures of a folder that could not be taken in and have been answered, by project, name and reason. */
const answered = new Set<string>();

/** The pictures not answered before, now marked as answered. */
function firstAnswers(projectId: string, pictures: readonly UnusablePicture[]): UnusablePicture[] {
  return pictures.filter(({ name, reason }) => {
    const key = `${projectId}\n${name}\n${reason}`;
    if (answered.has(key)) return false;
    answered.add(key);
    return true;
  });
}

export interface ReconcileNotices {
  /** The pictures that could not be written into the folder with their reasons (or what stopped the work). */
  unwritten: string | undefined;
  /** The sentence on the folder's pictures that cannot be used. */
  unread: string | undefined;
}

/** What the author is told of a reconcile with the folder named `folderName`. */
export function reconcileNotices(result: ImageReconcileResult, folderName: string): ReconcileNotices {
  const unwritten = result.unwritten ? unusablePictureList(result.unwritten) : result.failure;
  const unread = result.unread && `Some pictures in ${folderName} cannot be used: ${unusablePictureList(result.unread)}.`;
  return { unwritten, unread };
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
  const unread: UnusablePicture[] = [];
  const unwritten: UnusablePicture[] = [];
  try {
    const [onDisk, inDatabase] = await Promise.all([folderImages(folder), listMirroredImages(projectId)]);
    for (const name of onDisk.unsafe) unread.push({ name, reason: UNSAFE_PICTURE_NAME });
    const diff = diffImageSets(onDisk.names, inDatabase.filter(isBarePictureName), only);
    const images = imagesFolder(folder);
    for (const name of diff.toMirror) {
      const path = joinFolderPath(images, name);
      try {
        const bytes = await readFolderBytes(path, folder, pictureLimitBytes(name));
        if (await mirrorImage(projectId, name, bytes, imageMimeType(name))) result.mirrored += 1;
      } catch (error) {
        console.warn(`Could not take in ${path}:`, error);
        unread.push({ name, reason: pictureErrorReason(error, path) });
      }
      await nextTurn();
    }
    if (diff.toRestore.length > 0) {
      await fs.mkdir(images, { recursive: true, within: folder });
      for (const name of diff.toRestore) {
        const copy = await readMirroredImage(projectId, name);
        if (!copy) continue;
        const path = joinFolderPath(images, name);
        try {
          await fs.writeFile(path, copy.bytes, { within: folder });
          result.restored += 1;
        } catch (error) {
          console.warn(`Could not write ${path}:`, error);
          unwritten.push({ name, reason: pictureErrorReason(error, path) });
        }
      }
    }
  } catch (error) {
    console.warn('Could not reconcile the images folder:', error);
    result.failure = error instanceof Error ? error.message : String(error);
  }
  if (unwritten.length > 0) result.unwritten = unwritten;
  const first = firstAnswers(projectId, unread);
  if (first.length > 0) result.unread = first;
  return result;
}
