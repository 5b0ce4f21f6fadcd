// The title and matter-page rows of the search results.

import type { HeadingSearchResult, ItemSearchResult } from '../../data/content/searchProject';
import { SNIPPETS_SHOWN } from './searchResults';
import { headingDetail } from './searchTexts';
import { SnippetRow } from './SnippetRow';

const HEADER = 'flex w-full items-baseline gap-2 rounded px-1.5 py-0.5 text-left text-sm text-ink-1 hover:bg-surface-2';

export function HeadingResultItem({ result, duplicate, onOpen }: { result: HeadingSearchResult; duplicate: boolean; onOpen: (sceneId: string) => void }) {
  const sceneId = result.sceneId;
  return (
    <li className="py-1">
      <button
        type="button"
        className={`${HEADER} disabled:cursor-default disabled:opacity-60`}
        title={sceneId === undefined ? 'Nothing to open — this has no scenes yet' : 'Open this and rename it in the sidebar'}
        disabled={sceneId === undefined}
        onClick={() => { if (sceneId !== undefined) onOpen(sceneId); }}
      >
        <span className="min-w-0 flex-1 truncate">{result.title}</span>
        {' '}
        <span className="text-xs text-ink-3">{result.total.toLocaleString()}</span>
      </button>
      <div className="truncate px-1.5 text-xs text-ink-3">{headingDetail(result, duplicate)}</div>
    </li>
  );
}

interface MatterResultItemProps {
  result: ItemSearchResult;
  replaceMode: boolean;
  busy: boolean;
  onOpen: (matterId: string, n: number) => void;
  onReplace: (matterId: string, n: number) => void;
}

export function MatterResultItem({ result, replaceMode, busy, onOpen, onReplace }: MatterResultItemProps) {
  return (
    <li className="py-1">
      <button type="button" className={HEADER} onClick={() => { onOpen(result.id, 0); }}>
        <span className="min-w-0 flex-1 truncate">{result.title || 'Untitled page'}</span>
        {' '}
        <span className="text-xs text-ink-3">{result.total.toLocaleString()}</span>
      </button>
      {result.matches.slice(0, SNIPPETS_SHOWN).map((snippet, n) => (
        <SnippetRow
          key={n}
          snippet={snippet}
          active={false}
          busy={busy}
          onOpen={() => { onOpen(result.id, n); }}
          onReplace={replaceMode ? () => { onReplace(result.id, n); } : undefined}
        />
      ))}
    </li>
  );
}
