// The full book two pages at a time, over the whole window, with guides for
// the trim, the printer's safe area and the author's margins.

import { ArrowLeft, ArrowRight, X } from 'lucide-react';
import { useEffect, useRef, useState, type CSSProperties } from 'react';

import { GuideToggle } from './GuideToggle';
import type { Sheet } from './runTypesetter';
import { spreadCount, spreadPages } from './sheetGuides';
import { GUIDE_HINTS, SpreadPage, type GuideShow } from './SpreadPage';

const ICON_BUTTON = 'ui-icon-btn';

export function SpreadViewer({ pages, sheet, title, onClose }: { pages: readonly string[]; sheet: Sheet | undefined; title: string; onClose: () => void }) {
  const [spread, setSpread] = useState(0);
  const [show, setShow] = useState<GuideShow>({ trim: true, safe: true, margins: false });
  const close = useRef<HTMLButtonElement>(null);
  const count = spreadCount(pages.length);
  const last = count - 1;

  useEffect(() => {
    close.current?.focus();
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      const step = { ArrowLeft: -1, ArrowRight: 1 }[event.key as 'ArrowLeft' | 'ArrowRight'] as number | undefined;
      if (event.key !== 'Escape' && step === undefined) return;
      event.preventDefault();
      event.stopPropagation();
      if (step === undefined) onClose();
      else setSpread((s) => Math.min(last, Math.max(0, s + step)));
    };
    window.addEventListener('keydown', onKey, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
    };
  }, [onClose, last]);

  // The next spread's pictures load ahead of time.
  useEffect(() => {
    for (const page of spreadPages(spread + 1, pages.length)) {
      if (page !== undefined) new Image().src = pages[page - 1] ?? '';
    }
  }, [spread, pages]);

  const [left, right] = spreadPages(spread, pages.length);
  const url = (page: number | undefined) => (page === undefined ? undefined : pages[page - 1]);
  const toggle = (key: keyof GuideShow) => (on: boolean) => {
    setShow((s) => ({ ...s, [key]: on }));
  };

  return (
    <div className="fixed inset-0 z-40 flex flex-col bg-surface-0" role="dialog" aria-modal="true" aria-label="Spreads">
      <header className="flex items-center gap-4 border-b border-line px-4 py-2">
        <h2 className="font-semibold text-ink-1">{title === '' ? 'Untitled' : title}</h2>
        <span className="text-sm text-ink-3">
          {pages.length} pages · spread {spread + 1} of {count}
        </span>
        <div className="ml-auto flex items-center gap-4">
          {sheet && (
            <>
              <GuideToggle label="Trim" hint={GUIDE_HINTS.trim} on={show.trim} set={toggle('trim')} />
              <GuideToggle label="Safe area" hint={GUIDE_HINTS.safe} on={show.safe} set={toggle('safe')} />
              <GuideToggle label="Your margins" hint={GUIDE_HINTS.margins} on={show.margins} set={toggle('margins')} />
            </>
          )}
          <button ref={close} type="button" className={ICON_BUTTON} title="Close the spread view (Esc)" aria-label="Close the spread view" onClick={onClose}>
            <X size={18} />
          </button>
        </div>
      </header>
      <div className="flex flex-1 overflow-auto bg-black/40 p-6">
        <div className="m-auto flex gap-px bg-line-strong shadow-2xl">
          <SpreadPage url={url(left)} sheet={sheet} show={show} recto={false} alt={left === undefined ? '' : `Page ${left}`} />
          <SpreadPage url={url(right)} sheet={sheet} show={show} recto alt={right === undefined ? '' : `Page ${right}`} />
        </div>
      </div>
      <footer className="flex items-center gap-3 border-t border-line px-4 py-2">
        <button type="button" className={ICON_BUTTON} title="The spread before (←)" aria-label="The spread before" disabled={spread === 0} onClick={() => { setSpread(spread - 1); }}>
          <ArrowLeft size={18} />
        </button>
        <input
          type="range"
          className="ui-range flex-1"
          style={{ '--fill': `${last === 0 ? 0 : (spread / last) * 100}%` } as CSSProperties}
          min={0}
          max={last}
          value={spread}
          aria-label="Which spread"
          onChange={(e) => { setSpread(Number(e.target.value)); }}
        />
        <button type="button" className={ICON_BUTTON} title="The spread after (→)" aria-label="The spread after" disabled={spread === last} onClick={() => { setSpread(spread + 1); }}>
          <ArrowRight size={18} />
        </button>
      </footer>
    </div>
  );
}
