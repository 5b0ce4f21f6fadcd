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
import type { Look } from '../data/design/look';
import { saveExport } from './saveExport';

export function useEpubExport(): { busy: boolean; exportEpub: (document: BookDocument, look: Look) => Promise<void> } {
  const [busy, setBusy] = useState(false);
  const exportEpub = async (document: BookDocument, look: Look) => {
    const store = useProjectStore.getState();
    const { currentProjectId, filePath, manuscript } = store;
    const source = currentProjectId === undefined ? undefined : { projectId: currentProjectId, folder: filePath };
    setBusy(true);
    try {
      const fonts = await loadBookFonts(look, textSubsets(documentText(document)));
      const cover = await epubCover(source, manuscript?.project.coverImage);
      const pictures = await epubPictures(source, document);
      const bytes = await buildEpub(document, look, fonts, cover, pictures);
      const path = await saveExport(document.title, 'epub', bytes);
      store.setNotice(path === null ? 'Exported.' : `Exported to ${path}`);
    } catch (error) {
      store.setNotice(errorMessage(error));
    } finally {
      setBusy(false);
    }
  };
  return { busy, exportEpub };
}
