// The Search panel: finds a text in the open project, lists the places and
// replaces one match or all of them. The editor highlights the store's query
// and shows the active match; this panel only sets them.

import { useCallback, useRef, useState } from 'react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { ReplaceInput } from './ReplaceInput';
import { SearchOptionsRow } from './SearchOptionsRow';
import { SearchQueryRow } from './SearchQueryRow';
import { SearchResultList } from './SearchResultList';
import { matchSummary, replaceAllLabel } from './searchTexts';
import { useSearchReplace } from './useSearchReplace';
import { useSearchResults } from './useSearchResults';

export function SearchPanel() {
  const storeQuery = useProjectStore((s) => s.searchQuery);
  const caseSensitive = useProjectStore((s) => s.searchCaseSensitive);
  const wholeWord = useProjectStore((s) => s.searchWholeWord);
  const [typed, setTyped] = useState(storeQuery);
  const [replaceMode, setReplaceMode] = useState(false);
  const replacement = useRef('');
  const { results, pending } = useSearchResults();
  const { busy, replaceAll, replaceOne, dialog } = useSearchReplace(replacement);

  const store = useProjectStore.getState;
  const queryRun = storeQuery.trim() !== '';
  const onReplaceOne = useCallback((documentId: string, n: number) => { void replaceOne(documentId, n); }, [replaceOne]);

  return (
    <div className="flex h-full min-h-0 flex-col gap-2 p-2">
      <SearchQueryRow
        typed={typed}
        onType={setTyped}
        pending={pending}
        onSearch={() => { store().setSearchQuery(typed); }}
        onClear={() => {
          setTyped('');
          store().setSearchQuery('');
        }}
      />
      <SearchOptionsRow
        caseSensitive={caseSensitive}
        wholeWord={wholeWord}
        replaceMode={replaceMode}
        onCaseSensitive={(value) => { store().setSearchOption('caseSensitive', value); }}
        onWholeWord={(value) => { store().setSearchOption('wholeWord', value); }}
        onReplaceMode={(on) => {
          // The field starts empty each time it is shown, and so does what it replaces with.
          replacement.current = '';
          setReplaceMode(on);
        }}
        // While a query is still being searched its count is not known yet: the button spins instead.
        summary={queryRun && !pending ? matchSummary(results.total, results.places) : undefined}
      />
      {replaceMode && (
        <div className="flex flex-col gap-1.5">
          <ReplaceInput onChange={(text) => { replacement.current = text; }} />
          <button
            type="button"
            className="ui-btn ui-btn-solid ui-btn-block"
            disabled={busy || results.total === 0}
            // A click leaves the keyboard where it was: keys typed just before
            // it that reach the page after it go on into the text, and a space
            // among them does not press this button a second time.
            onMouseDown={(event) => { event.preventDefault(); }}
            onClick={() => { void replaceAll(); }}
          >
            {replaceAllLabel(results.total, busy)}
          </button>
        </div>
      )}
      <div className="min-h-0 flex-1 overflow-y-auto">
        <SearchResultList results={results} searchKey={`${storeQuery}\u0000${String(caseSensitive)}${String(wholeWord)}`} queryRun={queryRun} replaceMode={replaceMode} busy={busy} onReplaceOne={onReplaceOne} />
      </div>
      {dialog}
    </div>
  );
}
