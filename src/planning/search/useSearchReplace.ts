// "Replace all" and "Replace this one": the confirmation, the busy flag that
// keeps a second replace from starting before the project has reloaded, and
// the notices.
//
// The question counts what is stored once the typing has paused and the
// editor's text is written, and the replace replaces exactly what the author
// agreed to: once the question is answered, any text that reached the editor
// meanwhile is written, the matches are counted again with the editor's
// writes held until the replace is done, and a count that changed is asked
// again rather than replaced unasked.

import { useCallback, useState, type RefObject } from 'react';

import { buildSearchRegExp } from '../../data/content/buildSearchRegExp';
import { flushEditor, rewriteStoredText } from '../../data/store/editorFlush';
import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useConfirmDialog } from '../../ui/widgets';
import { replaceScope, searchProject, type SearchResults } from './searchResults';
import { MATCH_GONE_NOTICE, replaceAllQuestion, replacedNotice } from './searchTexts';

function currentSearch() {
  const s = useProjectStore.getState();
  const options = { caseSensitive: s.searchCaseSensitive, wholeWord: s.searchWholeWord };
  return { store: s, options, pattern: buildSearchRegExp(s.searchQuery, options) };
}

/** The matches as stored now, counted afresh, so the scope is never a list still being drawn. */
function storedMatches(): { pattern: RegExp; results: SearchResults } | undefined {
  const { store, options, pattern } = currentSearch();
  if (!pattern) return undefined;
  return { pattern, results: searchProject(store.manuscript, store.matter, store.searchQuery, options) };
}

const sameCount = (a: SearchResults, b: SearchResults) => a.total === b.total && a.places === b.places;

export function useSearchReplace(replacement: RefObject<string>) {
  const [busy, setBusy] = useState(false);
  const confirm = useConfirmDialog();

  const run = useCallback(async <T,>(work: () => Promise<T>): Promise<T | undefined> => {
    setBusy(true);
    try {
      return await work();
    } catch (error) {
      useProjectStore.getState().setNotice(errorText(error));
      return undefined;
    } finally {
      setBusy(false);
    }
  }, []);

  const replaceAll = async () => {
    // What the editor shows but has not written yet is stored first, so the
    // question counts the matches just typed as the replace will find them.
    await flushEditor();
    let asked = storedMatches();
    while (asked) {
      const { results } = asked;
      const text = replacement.current;
      if (!(await confirm.ask('Replace everywhere?', replaceAllQuestion(results.total, results.places, text)))) return;
      asked = await run(() =>
        rewriteStoredText(async () => {
          const now = storedMatches();
          if (!now) return undefined;
          // Text reached the editor while the question was open: asked again with the new count.
          if (!sameCount(now.results, results)) return now;
          const options = { prose: true, titles: true, synopses: true };
          const result = await useProjectStore.getState().replaceAcross(now.pattern, text, options, replaceScope(now.results));
          useProjectStore.getState().setNotice(replacedNotice(result));
          return undefined;
        }),
      );
    }
  };

  // Kept the same between renders, so result rows that did not change are not drawn again.
  const replaceOne = useCallback(
    async (documentId: string, n: number) => {
      const { pattern } = currentSearch();
      if (!pattern) return;
      await run(async () => {
        const replaced = await useProjectStore.getState().replaceOne(documentId, pattern, replacement.current, n);
        if (!replaced) useProjectStore.getState().setNotice(MATCH_GONE_NOTICE);
      });
    },
    [run, replacement],
  );

  return { busy, replaceAll, replaceOne, dialog: confirm.dialog };
}
