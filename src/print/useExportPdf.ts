// Export PDF: the destination first (a cancel typesets nothing), then the
// whole book as a PDF written there, with the engine's warnings in the
// notice. A failure goes to the view's error banner.

import { useCallback, useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { dialog, fs } from '../shell';
import type { BookDocument } from '../publishing/bookDocument';
import { errorText } from './errorText';
import { pdfFileName } from './pdfFileName';
import type { PrintStyle } from '../data/design/printStyle';
import { runTypesetter } from './runTypesetter';

export const NO_PDF_MESSAGE = 'The typesetter produced no file.';

export function exportedNotice(path: string, warnings: readonly string[]): string {
  return warnings.length === 0 ? `Exported to ${path}` : `Exported to ${path}. ${warnings.join(' ')}`;
}

export function useExportPdf(
  document: BookDocument,
  style: PrintStyle,
  bundleDir: string | undefined,
  setError: (error: string | undefined) => void,
): { exporting: boolean; exportPdf: () => Promise<void> } {
  const [exporting, setExporting] = useState(false);

  const exportPdf = useCallback(async () => {
    setExporting(true);
    setError(undefined);
    try {
      const target = await dialog.save({
        defaultPath: pdfFileName(document.title),
        filters: [{ name: 'PDF', extensions: ['pdf'] }],
      });
      if (target === null) return;
      const result = await runTypesetter(document, style, { pdf: true, bundleDir });
      if (!result.pdf) throw new Error(NO_PDF_MESSAGE);
      await fs.writeFile(target, result.pdf);
      useProjectStore.getState().setNotice(exportedNotice(target, result.warnings ?? []));
    } catch (error) {
      setError(errorText(error));
    } finally {
      setExporting(false);
    }
  }, [document, style, bundleDir, setError]);

  return { exporting, exportPdf };
}
