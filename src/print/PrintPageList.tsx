// The scrolling list of pages: the section menu, then the samples, the
// full book's pages, or a card saying why there are none.

import type { Ref } from 'react';

import { LazyPage } from './LazyPage';
import { PrintMessageCard } from './PrintMessageCard';
import { SAMPLE_OMISSIONS, type PrintSection } from './printSections';

const PREVIEW_PPI = 96;
const SAMPLE_NOTE = `Updating as you change these settings. It does not show ${SAMPLE_OMISSIONS.slice(0, 4).join(', ')} or ${SAMPLE_OMISSIONS[4]} — those need the full book.`;

export interface PageListProps {
  listRef: Ref<HTMLDivElement>;
  empty: boolean;
  busy: boolean;
  sections: readonly PrintSection[];
  sectionId: string | undefined;
  marked: (section: PrintSection) => boolean;
  onSection: (id: string) => void;
  samples: readonly string[];
  fullPages: readonly string[];
  /** Trim width over height, for samples. */
  trimAspect: number;
  /** Sheet size in inches, for full pages. */
  sheetIn: { width: number; height: number };
}

export function PrintPageList(props: PageListProps) {
  const { listRef, empty, busy, sections, sectionId, marked, onSection, samples, fullPages, trimAspect, sheetIn } = props;
  const full = fullPages.length > 0;
  return (
    <div ref={listRef} className="min-h-0 flex-1 overflow-auto">
      {!empty && sections.length > 1 && (
        <div className="sticky top-0 z-10 flex flex-wrap items-center gap-3 border-b border-line bg-surface-1/95 px-4 py-2">
          <select
            aria-label="Section"
            className="ui-select max-w-xs"
            value={sectionId}
            disabled={busy}
            onChange={(e) => { onSection(e.target.value); }}
          >
            {sections.map((s) => (
              <option key={s.id} value={s.id}>
                {marked(s) ? `• ${s.label}` : s.label}
              </option>
            ))}
          </select>
          {!full && <p className="min-w-[16rem] flex-1 text-xs text-ink-3">{SAMPLE_NOTE}</p>}
        </div>
      )}
      <div className="px-4 py-6">
        {empty ? (
          <PrintMessageCard
            title="Nothing to print"
            text="Every scene is being left out, so there is no book to typeset. Check the chapters in the sidebar, or stop leaving out scene statuses."
          />
        ) : full ? (
          <div className="mx-auto flex flex-col items-center gap-6">
            {fullPages.map((url, i) => (
              <figure key={url} className="flex max-w-full flex-col items-center gap-1">
                <LazyPage url={url} alt={`Page ${i + 1}`} widthPx={sheetIn.width * PREVIEW_PPI} aspect={sheetIn.width / sheetIn.height} />
                <figcaption className="text-xs text-ink-3">{i + 1}</figcaption>
              </figure>
            ))}
          </div>
        ) : samples.length > 0 && !busy ? (
          <div className="mx-auto flex max-w-3xl flex-col items-center gap-6">
            {samples.map((url, i) => (
              <img
                key={url}
                src={url}
                alt={`Sample page ${i + 1}`}
                className="w-full max-w-[576px] border border-black/20 bg-white shadow-md"
                style={{ aspectRatio: String(trimAspect) }}
              />
            ))}
          </div>
        ) : busy ? (
          <PrintMessageCard
            title="Typesetting…"
            text="Laying out the whole book. The page count decides the gutter, so it runs twice when the estimate lands in a different tier."
          />
        ) : (
          <PrintMessageCard
            title="Not laid out yet"
            text="Choose Full book to see every page. The preview is the typesetter’s own output, so what you see is exactly what the PDF will contain."
          />
        )}
      </div>
    </div>
  );
}
