import { LoaderCircle, Search, X } from 'lucide-react';
import { useEffect, useRef } from 'react';

interface SearchQueryRowProps {
  typed: string;
  onType: (text: string) => void;
  onSearch: () => void;
  onClear: () => void;
  pending: boolean;
}

export function SearchQueryRow({ typed, onType, onSearch, onClear, pending }: SearchQueryRowProps) {
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);

  return (
    <div className="flex items-center gap-1.5">
      <div className="relative min-w-0 flex-1">
        <input
          ref={field}
          type="text"
          className="w-full rounded border border-line bg-surface-0 py-1 pr-7 pl-2 text-sm text-ink-1"
          placeholder="Find in manuscript"
          aria-label="Find in manuscript"
          value={typed}
          onChange={(event) => { onType(event.target.value); }}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              onSearch();
            } else if (event.key === 'Escape') {
              event.preventDefault();
              onClear();
            }
          }}
        />
        {typed !== '' && (
          <button
            type="button"
            className="ui-icon-btn ui-icon-btn-sm absolute top-1/2 right-1 -translate-y-1/2"
            title="Clear search (Esc)"
            aria-label="Clear search"
            onClick={() => {
              onClear();
              field.current?.focus();
            }}
          >
            <X size={12} aria-hidden />
          </button>
        )}
      </div>
      <button
        type="button"
        className="ui-icon-btn"
        title="Search (Enter)"
        aria-label="Search"
        disabled={typed.trim() === ''}
        onClick={onSearch}
      >
        {pending ? <LoaderCircle size={14} className="animate-spin" aria-hidden /> : <Search size={14} aria-hidden />}
      </button>
    </div>
  );
}
