// Choosing and removing the author's own print artwork: custom ornaments,
// the picture facing each chapter opener, the chapter-opener artwork, and a
// chapter's own copies of the last two.
//
// Each step reads the print style afresh from the store after its waits, so
// a setting changed while the picker was open is kept. A removed file is
// not deleted at once: it is noted, and goes once no saved state of the
// folder (the project file, its backups, another chapter) names it.

import { noteDiscardedPicture } from '../data/pictures/discardedPictures';
import { imageAspectRatio, importProjectImage, looksLikeSvgDrawing, pickImageFile, pickSvgFile } from '../data/pictures/projectImages';
import { errorText } from '../data/store/storeHelpers';
import { useProjectStore } from '../data/store/useProjectStore';
import { bleedForPlacement } from './artBoxes';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import { setPrintOverride, type ChapterOverrides } from './printOverrides';
import { customOrnamentWidthEm, type OrnamentSlot, type PrintStyle } from '../data/design/printStyle';

export const FOLDER_NOTICE = 'Save the project to a folder before adding artwork.';
export const BITMAP_SVG_NOTICE =
  'That SVG holds a bitmap rather than drawn shapes, so it cannot print as an ornament. Export it again with the artwork as paths.';
const UNREADABLE_NOTICE = 'That picture could not be read.';

const store = () => useProjectStore.getState();
const notify = (notice: string) => { store().setNotice(notice); };

/** The print style as it stands now. */
export function currentPrintStyle(): PrintStyle {
  const { printStyle, bookStyle } = store();
  return normalizePrintStyle(printStyle, bookStyle);
}

function projectFolder(): { projectId: string; folder: string } | undefined {
  const { currentProjectId, filePath } = store();
  if (currentProjectId === undefined || filePath === undefined) {
    notify(FOLDER_NOTICE);
    return undefined;
  }
  return { projectId: currentProjectId, folder: filePath };
}

function discard(name: string): void {
  const projectId = store().currentProjectId;
  if (name !== '' && projectId !== undefined) noteDiscardedPicture(projectId, name);
}

export async function chooseCustomOrnament(slot: OrnamentSlot): Promise<void> {
  const place = projectFolder();
  if (!place) return;
  try {
    const source = await pickSvgFile();
    if (source === undefined) return;
    if (!(await looksLikeSvgDrawing(source))) {
      notify(BITMAP_SVG_NOTICE);
      return;
    }
    const file = await importProjectImage(place.projectId, place.folder, source);
    const aspect = await imageAspectRatio(place.projectId, place.folder, file);
    const style = currentPrintStyle();
    const current = style.customOrnaments[slot];
    const widthEm = aspect === undefined ? current.widthEm : customOrnamentWidthEm(aspect, slot);
    store().setPrintStyle({ ...style, customOrnaments: { ...style.customOrnaments, [slot]: { file, widthEm } } });
  } catch (error) {
    notify(errorText(error));
  }
}

export function removeCustomOrnament(slot: OrnamentSlot): void {
  const style = currentPrintStyle();
  const { file } = style.customOrnaments[slot];
  store().setPrintStyle({ ...style, customOrnaments: { ...style.customOrnaments, [slot]: { ...style.customOrnaments[slot], file: '' } } });
  discard(file);
}

export type BookArtwork = 'chapterArt' | 'chapterVerso';

/** The style with the book's artwork of that kind set to `file`; opener artwork that bleeds turns bleed on. */
export function withBookArtFile(style: PrintStyle, kind: BookArtwork, file: string): PrintStyle {
  if (kind === 'chapterVerso') return { ...style, chapterVerso: { ...style.chapterVerso, file } };
  const page = { ...style.page, bleed: bleedForPlacement(style.chapterArt.placement, style.page.bleed) };
  return { ...style, page, chapterArt: { ...style.chapterArt, file } };
}

async function pickPicture(place: { projectId: string; folder: string }): Promise<string | undefined> {
  const source = await pickImageFile();
  return source === undefined ? undefined : importProjectImage(place.projectId, place.folder, source);
}

export async function chooseBookArt(kind: BookArtwork): Promise<void> {
  const place = projectFolder();
  if (!place) return;
  try {
    const file = await pickPicture(place);
    if (file !== undefined) store().setPrintStyle(withBookArtFile(currentPrintStyle(), kind, file));
  } catch (error) {
    notify(errorText(error));
  }
}

export function removeBookArt(kind: BookArtwork): void {
  const style = currentPrintStyle();
  const { file } = style[kind];
  store().setPrintStyle(withBookArtFile(style, kind, ''));
  discard(file);
}

function chapterOverrides(chapterId: string): ChapterOverrides | undefined {
  for (const part of store().manuscript?.parts ?? []) {
    const chapter = part.chapters.find((c) => c.id === chapterId);
    if (chapter) return chapter.print as ChapterOverrides | undefined;
  }
  return undefined;
}

export async function setChapterOverride<K extends keyof ChapterOverrides>(chapterId: string, key: K, value: ChapterOverrides[K] | undefined): Promise<void> {
  const print = setPrintOverride(chapterOverrides(chapterId), key, value);
  await store().patchChapter(chapterId, { print });
}

/** A chapter's own artwork: its override, or the book's record when it has none, with the new file. */
export async function chooseChapterArt(chapterId: string, key: 'art' | 'verso'): Promise<void> {
  const place = projectFolder();
  if (!place) return;
  try {
    const file = await pickPicture(place);
    if (file === undefined) return;
    const style = currentPrintStyle();
    if (key === 'art') {
      await setChapterOverride(chapterId, 'art', { ...(chapterOverrides(chapterId)?.art ?? style.chapterArt), file });
    } else {
      await setChapterOverride(chapterId, 'verso', { ...(chapterOverrides(chapterId)?.verso ?? style.chapterVerso), file });
    }
  } catch (error) {
    notify(error instanceof Error && error.message !== '' ? error.message : UNREADABLE_NOTICE);
  }
}
