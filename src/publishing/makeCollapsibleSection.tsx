// Collapsible sections of a settings panel whose open state outlives the
// application: each panel makes its own section component over its storage key.

import { Check, ChevronRight } from 'lucide-react';
import { useId, useState, type ReactNode } from 'react';

import type { StorageKey } from '../data/records/storage';
import { readOpenSections, storeSectionOpen } from './openSections';

export interface CollapsibleSectionProps {
  title: string;
  children?: ReactNode;
  /** Marks a section holding settings of this chapter only. */
  marked?: boolean;
}

export function makeCollapsibleSection(key: StorageKey, titles: readonly string[]) {
  return function CollapsibleSection({ title, children, marked = false }: CollapsibleSectionProps) {
    const [open, setOpen] = useState(() => readOpenSections(key, titles).includes(title));
    const bodyId = useId();
    const flip = () => {
      const next = !open;
      setOpen(next);
      storeSectionOpen(key, titles, title, next);
    };
    return (
      <section className="border-b border-line">
        <button
          type="button"
          className="flex w-full items-center gap-2 px-3 py-2 text-left text-ink-2 hover:text-ink-1"
          aria-expanded={open}
          aria-controls={bodyId}
          onClick={flip}
        >
          <ChevronRight size={14} aria-hidden className={`shrink-0 transition-transform ${open ? 'rotate-90' : ''}`} />
          <span className="min-w-0 flex-1 truncate text-xs font-semibold tracking-wider uppercase">{title}</span>
          {marked && (
            <span
              title="Set for this chapter"
              aria-label="Set for this chapter"
              role="img"
              className="flex h-4 w-4 shrink-0 items-center justify-center rounded-full bg-accent text-surface-0"
            >
              <Check size={10} aria-hidden />
            </span>
          )}
        </button>
        {open && (
          <div id={bodyId} className="flex flex-col gap-3 px-3 pb-3">
            {children}
          </div>
        )}
      </section>
    );
  };
}
