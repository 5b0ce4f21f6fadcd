import { BookOpen, Columns2, FileDown, LoaderCircle } from 'lucide-react';

const BUTTON = 'ui-btn ui-btn-outline';
const ACCENT = 'ui-btn bg-accent font-medium text-surface-0 hover:bg-accent hover:text-surface-0 hover:opacity-90';

export interface PrintHeaderProps {
  figures: string;
  empty: boolean;
  busy: boolean;
  exporting: boolean;
  canShowSpreads: boolean;
  onFullBook: () => void;
  onSpreads: () => void;
  onExport: () => void;
}

export function PrintHeader({ figures, empty, busy, exporting, canShowSpreads, onFullBook, onSpreads, onExport }: PrintHeaderProps) {
  return (
    <header className="flex flex-wrap items-center gap-3 border-b border-line px-4 py-3">
      <h2 className="text-lg font-semibold text-ink-1">Print Formatting</h2>
      <span className="ml-auto font-mono text-xs text-ink-3">{figures}</span>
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
        <button type="button" className={BUTTON} title="See the book as a book: two pages at a time, with the trim and margins" onClick={onSpreads}>
          <Columns2 size={16} />
          Spreads
        </button>
      )}
      <button type="button" className={ACCENT} disabled={exporting || empty} onClick={onExport}>
        {exporting ? <LoaderCircle size={16} className="animate-spin" /> : <FileDown size={16} />}
        {exporting ? 'Exporting…' : 'Export PDF'}
      </button>
    </header>
  );
}
