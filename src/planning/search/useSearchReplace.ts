// "Replace all" and "Replace this one": the confirmation, the busy flag that
// keeps a second replace from starting before the project has reloaded, and
// the notices.

import { useCallback, useState, type RefObject } from 'react';

import { buildSearchRegExp } from '../../data/content/buildSearchRegExp';
import { flushEditor } from '../../data/store/editorFlush';
import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useConfirmDialog } from '../../ui/widgets';
import { replaceScope, searchProject } from './searchResults';
import { MATCH_GONE_NOTICE, replaceAllQuestion, replacedNotice } from './searchTexts';

function currentSearch() {
  const s = useProjectStore.getState();
  const options = { caseSensitive: s.searchCaseSensitive, wholeWord: s.searchWholeWord };
  return { store: s, options, pattern: buildSearchRegExp(s.searchQuery, options) };
}

export function useSearchReplace(replacement: RefObject<string>) {
  const [busy, setBusy] = useState(false);
  const confirm = useConfirmDialog();

  const run = useCallback(async (work: () => Promise<void>) => {
    setBusy(true);
    try {
      await work();
    } catch (error) {
      useProjectStore.getState().setNotice(errorText(error));
    } finally {
      setBusy(false);
    }
  }, []);

  const replaceAll = async () => {
    // What the editor holds but has not written yet is stored first, so the
    // question counts the matches just typed as the replace will find them.
    await flushEditor();
    const { store, options, pattern } = currentSearch();
    if (!pattern) return;
    // Counted afresh from the store, so the scope is never a list still being drawn.
    const results = searchProject(store.manuscript, store.matter, store.searchQuery, options);
    const text = replacement.current;
    if (!(await confirm.ask('Replace everywhere?', replaceAllQuestion(results.total, results.places, text)))) return;
    await run(async () => {
      const options = { prose: true, titles: true, synopses: true };
      const result = await useProjectStore.getState().replaceAcross(pattern, text, options, replaceScope(results));
      useProjectStore.getState().setNotice(replacedNotice(result));
    });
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
