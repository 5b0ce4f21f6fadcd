// The Print set-up panel: every setting of the print edition, with a note
// under each choice, and the overrides of the chapter chosen in the view.

import { AboutPrintSettings, PrintBookSections } from './PrintBookSections';
import { ChapterOverrides } from './ChapterOverrides';
import { PrintOrnamentSection } from './PrintOrnamentSection';
import { PrintPageSections } from './PrintPageSections';
import { PanelHeading } from './printPanelRows';
import { PrintTypeSections } from './PrintTypeSections';
import { usePageEstimate, usePrintStyle } from './usePrintSetup';

export function PrintSetupPanel() {
  const style = usePrintStyle();
  const pages = usePageEstimate(style);
  return (
    <div className="flex h-full min-h-0 flex-col overflow-y-auto bg-surface-1 text-ink-1">
      <h2 className="px-3 pt-3 text-sm font-semibold">Print setup</h2>
      <PanelHeading title="The whole book" note="Applies to every chapter." />
      <PrintPageSections style={style} pages={pages} />
      <PrintTypeSections style={style} />
      <PrintOrnamentSection style={style} pages={pages} />
      <PrintBookSections style={style} />
      <ChapterOverrides style={style} pages={pages} />
      <AboutPrintSettings />
    </div>
  );
}
