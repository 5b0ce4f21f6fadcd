import { memo } from 'react';

import type { SceneSearchResult } from '../../data/content/searchProject';
import { SNIPPETS_SHOWN } from './searchResults';
import { moreSnippetsText, outsideProseLine } from './searchTexts';
import { SnippetRow } from './SnippetRow';

interface SceneResultItemProps {
  result: SceneSearchResult;
  selected: boolean;
  /** The active match's position, when it is in this scene. */
  activeIndex: number | undefined;
  expanded: boolean;
  replaceMode: boolean;
  busy: boolean;
  onOpen: (sceneId: string, n: number) => void;
  onExpand: (sceneId: string) => void;
  onReplace: (sceneId: string, n: number) => void;
}

export const SceneResultItem = memo(function SceneResultItem(props: SceneResultItemProps) {
  const { result } = props;
  const shown = props.expanded ? result.matches : result.matches.slice(0, SNIPPETS_SHOWN);
  const outside = outsideProseLine(result, props.replaceMode);
  return (
    <li className="py-1 [contain-intrinsic-size:auto_6rem] [content-visibility:auto]">
      <button
        type="button"
        className={`flex w-full items-baseline gap-2 rounded px-1.5 py-0.5 text-left text-sm hover:bg-surface-2 ${props.selected ? 'bg-selected text-selected-ink' : 'text-ink-1'}`}
        onClick={() => { props.onOpen(result.sceneId, 0); }}
      >
        <span className="min-w-0 flex-1 truncate">{result.sceneTitle || 'Untitled scene'}</span>
        {' '}
        <span className="text-xs text-ink-3">{result.total.toLocaleString()}</span>
      </button>
      {result.chapterTitle !== '' && <div className="truncate px-1.5 text-xs text-ink-3">{result.chapterTitle}</div>}
      {shown.map((snippet, n) => (
        <SnippetRow
          key={n}
          snippet={snippet}
          active={props.activeIndex === n}
          busy={props.busy}
          onOpen={() => { props.onOpen(result.sceneId, n); }}
          onReplace={props.replaceMode ? () => { props.onReplace(result.sceneId, n); } : undefined}
        />
      ))}
      {!props.expanded && result.matches.length > SNIPPETS_SHOWN && (
        <button type="button" className="px-1.5 text-xs text-accent hover:underline" onClick={() => { props.onExpand(result.sceneId); }}>
          {moreSnippetsText(result.matches.length - SNIPPETS_SHOWN)}
        </button>
      )}
      {outside !== undefined && <div className="px-1.5 text-xs text-ink-3 italic">{outside}</div>}
    </li>
  );
});
