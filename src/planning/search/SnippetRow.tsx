import { Replace } from 'lucide-react';

import type { MatchSnippet } from '../../data/content/buildSearchRegExp';

interface SnippetRowProps {
  snippet: MatchSnippet;
  active: boolean;
  onOpen: () => void;
  /** Given in replace mode. */
  onReplace?: (() => void) | undefined;
  busy: boolean;
}

/** One match in its context, at most two lines; "Replace this one" shows on hover or focus. */
export function SnippetRow({ snippet, active, onOpen, onReplace, busy }: SnippetRowProps) {
  return (
    <div className="group flex items-start gap-1">
      <button
        type="button"
        className={`min-w-0 flex-1 rounded px-1.5 py-1 text-left text-xs text-ink-2 hover:bg-surface-2 ${active ? 'bg-selected text-selected-ink' : ''}`}
        aria-current={active || undefined}
        onClick={onOpen}
      >
        <span className="line-clamp-2">
          {snippet.before !== '' && `…${snippet.before}`}
          <mark className={active ? 'search-hit is-active' : 'search-hit'}>{snippet.text}</mark>
          {snippet.after !== '' && `${snippet.after}…`}
        </span>
      </button>
      {onReplace && (
        <button
          type="button"
          className="ui-icon-btn ui-icon-btn-sm opacity-0 group-hover:opacity-100 focus-visible:opacity-100"
          title="Replace this one"
          aria-label="Replace this one"
          disabled={busy}
          onClick={onReplace}
        >
          <Replace size={12} aria-hidden />
        </button>
      )}
    </div>
  );
}
