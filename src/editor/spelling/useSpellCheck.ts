// The Spelling panel's state: the scope, the last check's results, the words
// hidden since, and the expanded word with its suggestions and the
// occurrence shown.

import { useEffect, useRef, useState } from 'react';

import { flushEditor } from '../../data/store/editorFlush';
import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { loadDictionary, type SpellingChecker } from './loadDictionary';
import { allowWord, goToOccurrence, replaceWord } from './spellingActions';
import type { Misspelling } from './spellingRules';
import { exemptWords } from './spellingRules';
import { spellingDocuments, type SpellingScope } from './spellingScope';

export interface Expanded {
  key: string;
  /** Undefined while they are computed. */
  suggestions: string[] | undefined;
  index: number;
}

const notice = (text: string) => { useProjectStore.getState().setNotice(text); };

/** How long going to an expanded word waits for its suggestions. */
export const SUGGESTIONS_FIRST_MS = 100;

/** Runs after the next frame is drawn (at once where no frames are drawn). */
function afterNextFrame(run: () => void): void {
  if (typeof requestAnimationFrame === 'undefined') setTimeout(run, 0);
  else requestAnimationFrame(() => { setTimeout(run, 0); });
}

export function useSpellCheck() {
  const [scope, setScope] = useState<SpellingScope>('book');
  const [busy, setBusy] = useState(false);
  const [results, setResults] = useState<{ misspellings: Misspelling[]; wordsChecked: number }>();
  const [hidden, setHidden] = useState<ReadonlySet<string>>(() => new Set());
  const [expanded, setExpanded] = useState<Expanded>();
  const checker = useRef<SpellingChecker | undefined>(undefined);
  // Suggestions that arrive for a word no longer expanded are dropped.
  const asked = useRef<string | undefined>(undefined);
  // Going to the first occurrence of the word just expanded, until it is done or overtaken.
  const goingTo = useRef<(() => void) | undefined>(undefined);
  useEffect(() => () => { goingTo.current = undefined; }, []);

  const hide = (word: string) => { setHidden((old) => new Set(old).add(word.toLowerCase())); };

  const check = async () => {
    if (!useProjectStore.getState().manuscript) return;
    setBusy(true);
    setExpanded(undefined);
    asked.current = undefined;
    goingTo.current = undefined;
    setHidden(new Set());
    try {
      // The open scene's last typing is written first, so it is checked too.
      await flushEditor();
      const s = useProjectStore.getState();
      if (!s.manuscript) return;
      checker.current ??= await loadDictionary();
      const documents = spellingDocuments(s.manuscript.parts, s.matter, scope, s.selectedSceneId);
      const exempt = exemptWords(s.entities, s.manuscript.project.dictionary ?? []);
      const projectId = s.manuscript.project.id;
      const outcome = await checker.current.check(documents, exempt);
      // A check that ends after another project was opened belongs to nothing shown.
      if (useProjectStore.getState().manuscript?.project.id === projectId) setResults(outcome);
    } catch (error) {
      notice(errorText(error));
    } finally {
      setBusy(false);
    }
  };

  const toggle = (group: Misspelling) => {
    const key = group.word.toLowerCase();
    goingTo.current = undefined;
    if (expanded?.key === key) {
      setExpanded(undefined);
      asked.current = undefined;
      return;
    }
    setExpanded({ key, suggestions: undefined, index: 0 });
    asked.current = key;
    // Opening the word's scene holds the interface thread for a while, and the
    // worker's answer would wait behind it: the suggestions are drawn first,
    // and the editor goes to the word right after (or after a moment without them).
    const go = () => {
      if (goingTo.current !== go) return;
      goingTo.current = undefined;
      goToOccurrence(group, 0);
    };
    goingTo.current = go;
    setTimeout(go, SUGGESTIONS_FIRST_MS);
    const word = group.word;
    void (async () => {
      let suggestions: string[] = [];
      try {
        suggestions = (await checker.current?.suggest(word)) ?? [];
      } catch {
        // A checker that fails here offers nothing: the row says "No suggestions."
      }
      if (asked.current === key) setExpanded((old) => (old?.key === key ? { ...old, suggestions } : old));
      afterNextFrame(go);
    })();
  };

  const step = (group: Misspelling, by: number) => {
    if (!expanded) return;
    goingTo.current = undefined;
    const index = (expanded.index + by + group.count) % group.count;
    setExpanded({ ...expanded, index });
    goToOccurrence(group, index);
  };

  const replace = async (group: Misspelling, text: string) => {
    try {
      const message = await replaceWord(group.word, text);
      hide(group.word);
      setExpanded(undefined);
      notice(message);
    } catch (error) {
      notice(errorText(error));
    }
  };

  const allow = async (group: Misspelling) => {
    try {
      await allowWord(group.word);
      hide(group.word);
    } catch (error) {
      notice(errorText(error));
    }
  };

  const visible = results?.misspellings.filter((g) => !hidden.has(g.word.toLowerCase()));
  return { scope, setScope, busy, results, visible, expanded, check, toggle, step, replace, allow, hide };
}
