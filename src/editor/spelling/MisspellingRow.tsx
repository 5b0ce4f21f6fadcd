import { Check, EyeOff } from 'lucide-react';
import { useState } from 'react';

import { blurOnEnterOrEscape } from '../../ui/widgets';
import type { Misspelling } from './spellingRules';
import type { Expanded } from './useSpellCheck';

interface MisspellingRowProps {
  group: Misspelling;
  expanded: Expanded | undefined;
  onToggle: () => void;
  onStep: (by: number) => void;
  onReplace: (text: string) => void;
  onAllow: () => void;
  onHide: () => void;
}

/** The author's own replacement; it starts empty each time the row is opened. */
function ReplaceField({ word, onReplace }: { word: string; onReplace: (text: string) => void }) {
  const [text, setText] = useState('');
  const own = text.trim();
  return (
    <div className="flex gap-1">
      <input
        type="text"
        className="min-w-0 flex-1 rounded border border-line bg-surface-0 px-2 py-1 text-xs text-ink-1"
        placeholder="Replace with…"
        aria-label={`Replace “${word}” with your own text`}
        value={text}
        onChange={(event) => { setText(event.target.value); }}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && own !== '') onReplace(own);
          blurOnEnterOrEscape(event);
        }}
      />
      <button type="button" className="ui-btn" title={`Replace every occurrence of “${word}”`} disabled={own === ''} onClick={() => { onReplace(own); }}>
        Replace
      </button>
    </div>
  );
}

export function MisspellingRow({ group, expanded, onToggle, onStep, onReplace, onAllow, onHide }: MisspellingRowProps) {
  return (
    <li className="border-b border-line last:border-b-0">
      <button
        type="button"
        className={`flex w-full items-baseline gap-2 px-2 py-1 text-left text-sm hover:bg-surface-2 ${expanded ? 'bg-surface-2 text-ink-1' : 'text-ink-1'}`}
        aria-expanded={expanded !== undefined}
        onClick={onToggle}
      >
        <span className="min-w-0 flex-1 truncate">{group.word}</span>
        {group.count > 1 && <span className="text-xs text-ink-3">{` ${group.count.toLocaleString()}`}</span>}
      </button>
      {expanded && (
        <div className="flex flex-col gap-2 px-2 pt-1 pb-2">
          <div className="flex flex-wrap gap-1">
            {expanded.suggestions === undefined ? null : expanded.suggestions.length === 0 ? (
              <span className="text-xs text-ink-3">No suggestions.</span>
            ) : (
              expanded.suggestions.map((s) => (
                <button key={s} type="button" className="ui-btn ui-btn-outline" title={`Replace every occurrence with “${s}”`} onClick={() => { onReplace(s); }}>
                  {s}
                </button>
              ))
            )}
          </div>
          <ReplaceField word={group.word} onReplace={onReplace} />
          <div className="grid grid-cols-2 gap-1">
            <button type="button" className="ui-btn justify-center px-1 text-xs whitespace-nowrap" title="Add to this book’s dictionary. It is never flagged again, and the list travels with the project." onClick={onAllow}>
              <Check size={12} className="shrink-0" aria-hidden /> Always allow
            </button>
            <button type="button" className="ui-btn justify-center px-1 text-xs whitespace-nowrap" title="Hide it for this session only. It comes back next time you check." onClick={onHide}>
              <EyeOff size={12} className="shrink-0" aria-hidden /> Not now
            </button>
          </div>
          {group.count > 1 && (
            <div className="flex items-center justify-center gap-1 text-xs text-ink-2">
              <button type="button" className="ui-icon-btn ui-icon-btn-sm" aria-label="Previous occurrence" onClick={() => { onStep(-1); }}>‹</button>
              <span>{`${(expanded.index + 1).toLocaleString()} of ${group.count.toLocaleString()}`}</span>
              <button type="button" className="ui-icon-btn ui-icon-btn-sm" aria-label="Next occurrence" onClick={() => { onStep(1); }}>›</button>
            </div>
          )}
        </div>
      )}
    </li>
  );
}
