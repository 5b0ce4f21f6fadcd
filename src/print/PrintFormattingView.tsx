// The print edition as the engine sets it: samples of the current section
// while the author changes settings, the full book on request, spreads, and
// Export PDF. The view adds only guides, figures and margin warnings.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';

import type { Manuscript } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { estimatePageCount } from './estimatePageCount';
import { effectiveMargins, marginWarnings, measureWidth, sheetHeight, sheetWidth } from './pageModel';
import { MarginWarningBanner, PrintErrorBanner } from './PrintBanners';
import { compilePrintDocument } from './printDocument';
import { PrintHeader } from './PrintHeader';
import { hasPrintOverrides } from './printOverrides';
import { PrintPageList } from './PrintPageList';
import { currentSectionId, printSectionList, sampleStyle, sectionDocument, type PrintSection } from './printSections';
import { trimSize } from '../data/design/printTables';
import { SpreadViewer } from './SpreadViewer';
import { useExportPdf } from './useExportPdf';
import { useFullBook } from './useFullBook';
import { usePrintSamples } from './usePrintSamples';

export function PrintFormattingView() {
  const manuscript = useProjectStore((s) => s.manuscript);
  return manuscript ? <PrintFormatting manuscript={manuscript} /> : null;
}

function PrintFormatting({ manuscript }: { manuscript: Manuscript }) {
  const matter = useProjectStore((s) => s.matter);
  const bookContent = useProjectStore((s) => s.bookContent);
  const style = useProjectStore((s) => s.printStyle);
  const filePath = useProjectStore((s) => s.filePath);
  const printSection = useProjectStore((s) => s.printSection);
  const [error, setError] = useState<string | undefined>(undefined);
  const [spreadsOpen, setSpreadsOpen] = useState(false);
  const list = useRef<HTMLDivElement>(null);
  const spreadsButton = useRef<HTMLButtonElement>(null);

  const document = useMemo(() => compilePrintDocument(manuscript, bookContent, matter), [manuscript, bookContent, matter]);
  const empty = document.sceneCount === 0;
  const sections = useMemo(() => printSectionList(document), [document]);
  const sectionId = currentSectionId(sections, printSection);
  const full = useFullBook(document, style, filePath, setError);
  const { exporting, exportPdf } = useExportPdf(document, style, filePath, setError);
  const { clear } = full;

  // A change of style returns the view to samples.
  useEffect(() => {
    clear(false);
  }, [style, clear]);

  const holdingFull = full.pages.length > 0 || full.busy;
  const sample = useMemo(
    () => (holdingFull || empty || sectionId === undefined ? undefined : sectionDocument(document, sectionId)),
    [holdingFull, empty, document, sectionId],
  );
  const samples = usePrintSamples(sample, useMemo(() => sampleStyle(style), [style]), filePath);

  const chapterPrint = useMemo(() => {
    const byId = new Map<string, unknown>();
    for (const part of manuscript.parts) for (const chapter of part.chapters) byId.set(chapter.id, chapter.print);
    return byId;
  }, [manuscript]);
  const marked = useCallback((s: PrintSection) => s.kind === 'chapter' && hasPrintOverrides(chapterPrint.get(s.id)), [chapterPrint]);

  const { page, bodyPt, leading } = style;
  const pages = full.pageCount > 0 ? full.pageCount : estimatePageCount(document.wordCount, page, bodyPt, leading);
  const margins = effectiveMargins(page, pages, bodyPt);
  const pagesText = full.pageCount > 0 ? `${full.pageCount} pages` : `about ${pages} pages`;
  const figures = `${trimSize(page.trimId).label} · ${pagesText} · gutter ${margins.inside.toFixed(3)}″ · measure ${measureWidth(page, pages).toFixed(2)}″`;
  const warnings = marginWarnings({ ...page, margins }, pages, bodyPt);
  const trim = trimSize(page.trimId);

  const toTop = (): void => {
    if (list.current) list.current.scrollTop = 0;
  };
  const closeSpreads = (): void => {
    setSpreadsOpen(false);
    spreadsButton.current?.focus();
  };
  const chooseSection = (id: string): void => {
    useProjectStore.getState().setPrintSection(id);
    clear(true);
    toTop();
  };

  return (
    <div className="flex h-full min-h-0 flex-col bg-surface-0">
      <PrintHeader
        figures={figures}
        empty={empty}
        busy={full.busy}
        exporting={exporting}
        canShowSpreads={full.pages.length > 0 && !full.busy}
        spreadsRef={spreadsButton}
        onFullBook={() => {
          toTop();
          full.run();
        }}
        onSpreads={() => { setSpreadsOpen(true); }}
        onExport={() => void exportPdf()}
      />
      {error !== undefined && <PrintErrorBanner error={error} />}
      <MarginWarningBanner warnings={warnings} />
      <PrintPageList
        listRef={list}
        empty={empty}
        busy={full.busy}
        sections={sections}
        sectionId={sectionId}
        marked={marked}
        onSection={chooseSection}
        samples={samples}
        fullPages={full.pages}
        trimAspect={trim.width / trim.height}
        sheetIn={{ width: sheetWidth(page), height: sheetHeight(page) }}
      />
      {spreadsOpen && <SpreadViewer pages={full.pages} sheet={full.sheet} title={document.title} onClose={closeSpreads} />}
    </div>
  );
}
