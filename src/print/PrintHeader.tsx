import { BookOpen, Columns2, FileDown, LoaderCircle } from 'lucide-react';
import type { Ref } from 'react';

const BUTTON = 'ui-btn ui-btn-outline';
const ACCENT = 'ui-btn bg-accent font-medium text-surface-0 hover:bg-accent hover:text-surface-0 hover:opacity-90';

export interface PrintHeaderProps {
  figures: string;
  empty: boolean;
  busy: boolean;
  exporting: boolean;
  canShowSpreads: boolean;
  /** Focus returns here when the spreads close. */
  spreadsRef: Ref<HTMLButtonElement>;
  onFullBook: () => void;
  onSpreads: () => void;
  onExport: () => void;
}

export function PrintHeader(props: PrintHeaderProps) {
  const { figures, empty, busy, exporting, canShowSpreads, spreadsRef, onFullBook, onSpreads, onExport } = props;
  return (
    <header className="flex flex-wrap items-center gap-x-4 gap-y-2 border-b border-line px-4 py-3">
      <h2 className="text-lg font-semibold text-ink-1">Print Formatting</h2>
      <div className="ml-auto flex flex-wrap items-center justify-end gap-x-4 gap-y-2">
        <span className="font-mono text-xs text-ink-3">{figures}</span>
        <div className="flex shrink-0 items-center gap-2">
          <button
            type="button"
            className={BUTTON}
            disabled={busy || empty}
            title="Lay out and view the whole book, fully formatted with these settings. Takes several seconds."
            onClick={onFullBook}
          >
            {busy ? <LoaderCircle size={16} className="animate-spin" /> : <BookOpen size={16} />}
            Full book
          </button>
          {canShowSpreads && (
            <button ref={spreadsRef} type="button" className={BUTTON} title="See the book as a book: two pages at a time, with the trim and margins" onClick={onSpreads}>
              <Columns2 size={16} />
              Spreads
            </button>
          )}
          <button type="button" className={ACCENT} disabled={exporting || empty} onClick={onExport}>
            {exporting ? <LoaderCircle size={16} className="animate-spin" /> : <FileDown size={16} />}
            {exporting ? 'Exporting…' : 'Export PDF'}
          </button>
        </div>
      </div>
    </header>
  );
}
