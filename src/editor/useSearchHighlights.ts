// Keeps the search highlighting in step with the store's search, and puts
// the cursor on the active match when one in this document is asked for.

import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { useEffect } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { searchPattern } from './editorExtensions';
import { matchAt } from './matchPositions';

export function useSearchHighlights(editor: Editor, documentId: string | undefined): void {
  const rail = useProjectStore((s) => s.rail);
  const query = useProjectStore((s) => s.searchQuery);
  const caseSensitive = useProjectStore((s) => s.searchCaseSensitive);
  const wholeWord = useProjectStore((s) => s.searchWholeWord);
  const activeMatch = useProjectStore((s) => s.activeMatch);

  useEffect(() => {
    // An empty step outside the undo history: the highlighting reads the search afresh.
    editor.view.dispatch(editor.state.tr.setMeta('addToHistory', false));
  }, [editor, rail, query, caseSensitive, wholeWord, activeMatch]);

  useEffect(() => {
    if (!activeMatch || activeMatch.documentId !== documentId) return;
    const pattern = searchPattern() ?? undefined;
    if (!pattern) return;
    const at = matchAt(editor.state.doc, pattern, activeMatch.index)?.from;
    if (at === undefined) return;
    const tr = editor.state.tr.setSelection(TextSelection.create(editor.state.doc, at)).scrollIntoView();
    editor.view.dispatch(tr.setMeta('addToHistory', false));
  }, [editor, documentId, activeMatch, query, caseSensitive, wholeWord]);
}
