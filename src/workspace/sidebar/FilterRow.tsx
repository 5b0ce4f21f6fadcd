import { Search, X } from 'lucide-react';
import { useRef, type RefObject } from 'react';

export interface FilterRowProps {
  filter: string;
  onFilter: (text: string) => void;
  jumpOpen: boolean;
  onToggleJump: () => void;
  jumpRef: RefObject<HTMLButtonElement | null>;
}

/** The name filter of the tree and the button that opens the jump list. */
export function FilterRow({ filter, onFilter, jumpOpen, onToggleJump, jumpRef }: FilterRowProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  return (
    <div className="flex items-center gap-1.5 px-2 pb-2">
      <div className="relative min-w-0 flex-1">
        <Search size={13} className="pointer-events-none absolute left-2 top-1/2 -translate-y-1/2 text-ink-3" aria-hidden />
        <input
          ref={inputRef}
          value={filter}
          placeholder="Find by name"
          aria-label="Filter the manuscript by name"
          onChange={(event) => { onFilter(event.target.value); }}
          onKeyDown={(event) => {
            if (event.key !== 'Escape') return;
            event.preventDefault();
            onFilter('');
          }}
          className="w-full rounded border border-line bg-surface-0 py-1 pl-7 pr-6 text-xs text-ink-1 placeholder:text-ink-3 focus:border-line-strong focus:outline-none"
        />
        {filter !== '' && (
          <button
            type="button"
            title="Clear (Esc)"
            aria-label="Clear the filter"
            onClick={() => {
              onFilter('');
              inputRef.current?.focus();
            }}
            className="absolute right-1 top-1/2 flex h-5 w-5 -translate-y-1/2 items-center justify-center rounded text-ink-3 hover:text-ink-1"
          >
            <X size={13} aria-hidden />
          </button>
        )}
      </div>
      <button
        ref={jumpRef}
        type="button"
        title="Jump to a chapter or scene"
        aria-expanded={jumpOpen}
        onClick={onToggleJump}
        className="ui-btn ui-btn-outline shrink-0 px-2 py-1 text-xs"
      >
        Jump
      </button>
    </div>
  );
}
