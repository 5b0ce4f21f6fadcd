// The "Export epub" button: packs the ebook with its faces, cover and
// pictures and hands it to the author, one export at a time. The export
// uses the document and the look as they were when it started.

import { useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { documentText, type BookDocument } from './bookDocument';
import { textSubsets } from '../data/design/bookFonts';
import { loadBookFonts } from './bookStylesheet';
import { buildEpub } from './epub';
import { errorMessage } from './errorMessage';
import { epubCover, epubPictures } from './exportPictures';
import { leftOutNotice, type UnusablePicture } from '../data/pictures/unusablePictures';
import type { Look } from '../data/design/look';
import { saveExport } from './saveExport';

/** The export's notice, followed by the one naming the pictures it left out. */
export function withLeftOut(notice: string, leftOut: readonly UnusablePicture[]): string {
  const more = leftOutNotice(leftOut);
  if (more === undefined) return notice;
  return `${notice.endsWith('.') ? notice : `${notice}.`} ${more}`;
}

export function useEpubExport(): { busy: boolean; exportEpub: (document: BookDocument, look: Look) => Promise<void> } {
  const [busy, setBusy] = useState(false);
  const exportEpub = async (document: BookDocument, look: Look) => {
    const store = useProjectStore.getState();
    const { currentProjectId, filePath, manuscript } = store;
    const source = currentProjectId === undefined ? undefined : { projectId: currentProjectId, folder: filePath };
    setBusy(true);
    try {
      const fonts = await loadBookFonts(look, textSubsets(documentText(document)));
      const leftOut: UnusablePicture[] = [];
      const cover = await epubCover(source, manuscript?.project.coverImage, leftOut);
      const pictures = await epubPictures(source, document, leftOut);
      const bytes = await buildEpub(document, look, fonts, cover, pictures);
      const path = await saveExport(document.title, 'epub', bytes);
      store.setNotice(withLeftOut(path === null ? 'Exported.' : `Exported to ${path}`, leftOut));
    } catch (error) {
      store.setNotice(errorMessage(error));
    } finally {
      setBusy(false);
    }
  };
  return { busy, exportEpub };
}
