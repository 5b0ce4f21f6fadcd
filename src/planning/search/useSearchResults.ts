// The results of the store's search, computed at a low priority: a new
// query is shown at once in the field and the editor, and the list follows
// when React has time, while the search button spins. The store's reload
// after a save searches again only the scenes that changed.

import { useDeferredValue, useMemo, useState } from 'react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { SceneResultCache } from './sceneResultCache';
import { searchProject, type SearchResults } from './searchResults';

export function useSearchResults(): { results: SearchResults; pending: boolean } {
  const manuscript = useProjectStore((s) => s.manuscript);
  const matter = useProjectStore((s) => s.matter);
  const query = useProjectStore((s) => s.searchQuery);
  const caseSensitive = useProjectStore((s) => s.searchCaseSensitive);
  const wholeWord = useProjectStore((s) => s.searchWholeWord);
  const input = useMemo(
    () => ({ manuscript, matter, query, caseSensitive, wholeWord }),
    [manuscript, matter, query, caseSensitive, wholeWord],
  );
  const applied = useDeferredValue(input);
  const [cache] = useState(() => new SceneResultCache());
  const results = useMemo(
    () =>
      searchProject(applied.manuscript, applied.matter, applied.query, { caseSensitive: applied.caseSensitive, wholeWord: applied.wholeWord }, (m, q, o) =>
        cache.search(m, q, o),
      ),
    [applied, cache],
  );
  return { results, pending: applied.query !== query };
}
