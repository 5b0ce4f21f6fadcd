// Keeps the search highlighting in step with the store's search, and selects
// the active match when one in this document is asked for, scrolling it into
// view. The pane calls it after its own scroll to the top of a newly opened
// document, so that scroll never undoes the jump.

import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { useEffect } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { searchPattern } from './editorExtensions';
import { matchAt } from './matchPositions';
import { scrollParentOf, scrollRangeIntoView } from './typewriterScroll';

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
    const match = matchAt(editor.state.doc, pattern, activeMatch.index);
    if (!match) return;
    const tr = editor.state.tr.setSelection(TextSelection.create(editor.state.doc, match.from, match.to));
    editor.view.dispatch(tr.setMeta('addToHistory', false));
    scrollRangeIntoView(editor.view, scrollParentOf(editor.view.dom), match.from, match.to);
  }, [editor, documentId, activeMatch, query, caseSensitive, wholeWord]);
}
