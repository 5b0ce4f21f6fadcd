// The Compile button: writes the compiled document in the chosen format and
// hands it to the author, one compile at a time.

import { useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { errorMessage } from './errorMessage';
import type { BookDocument } from './bookDocument';
import type { CompileSettings } from '../data/design/compileSettings';
import { manuscriptPictures } from './exportPictures';
import type { UnusablePicture } from '../data/pictures/unusablePictures';
import { withLeftOut } from './useEpubExport';
import { documentToMarkdown } from './markdown';
import { buildManuscriptDocx } from './manuscriptDocx';
import { saveExport } from './saveExport';

export function useCompileExport(): {
  busy: boolean;
  compile: (document: BookDocument, settings: CompileSettings) => Promise<void>;
} {
  const [busy, setBusy] = useState(false);
  const compile = async (document: BookDocument, settings: CompileSettings) => {
    const store = useProjectStore.getState();
    const { currentProjectId, filePath } = store;
    setBusy(true);
    try {
      let data: string | Uint8Array;
      const leftOut: UnusablePicture[] = [];
      if (settings.format === 'docx') {
        const source = currentProjectId === undefined ? undefined : { projectId: currentProjectId, folder: filePath };
        data = await buildManuscriptDocx(document, settings, await manuscriptPictures(source, document, leftOut));
      } else {
        data = documentToMarkdown(document);
      }
      const path = await saveExport(document.title, settings.format, data);
      store.setNotice(withLeftOut(path === null ? 'Compiled.' : `Compiled to ${path}`, leftOut));
    } catch (error) {
      store.setNotice(errorMessage(error));
    } finally {
      setBusy(false);
    }
  };
  return { busy, compile };
}
