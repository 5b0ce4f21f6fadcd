// What the Spelling panel asks of the store: going to an occurrence of a
// flagged word, replacing it across the book, and the book's dictionary.

import { buildSearchRegExp } from '../../data/content/buildSearchRegExp';
import { useProjectStore } from '../../data/store/useProjectStore';
import type { Misspelling } from './spellingRules';
import { allowedNotice, removedNotice, replacedWordNotice } from './spellingTexts';

const store = () => useProjectStore.getState();

/**
 * Shows occurrence k of a group in the editor, which highlights every
 * whole-word match of the word in the open document and puts the cursor on
 * the n-th of them, n being the occurrence's rank in its own document.
 */
export function goToOccurrence(group: Misspelling, k: number): void {
  const occurrence = group.occurrences[k];
  if (!occurrence) return;
  const s = store();
  s.setSearchQuery(group.word);
  s.setSearchOption('wholeWord', true);
  s.setSearchOption('caseSensitive', false);
  const n = group.occurrences.filter((o) => o.documentId === occurrence.documentId && o.offset < occurrence.offset).length;
  if (s.matter.some((page) => page.id === occurrence.documentId)) {
    s.focusMatterMatch(occurrence.documentId, n);
  } else {
    s.selectScene(occurrence.documentId);
    s.focusMatch(occurrence.documentId, n);
  }
}

/** Replaces the word as a whole word, in any case, in the prose of the whole book; answers the notice. */
export async function replaceWord(word: string, text: string): Promise<string> {
  const pattern = buildSearchRegExp(word, { wholeWord: true, caseSensitive: false });
  if (!pattern) return replacedWordNotice(0);
  const result = await store().replaceAcross(pattern, text, { prose: true, titles: false, synopses: false });
  return replacedWordNotice(result.occurrences);
}

function bookDictionary(): string[] {
  return store().manuscript?.project.dictionary ?? [];
}

export async function allowWord(word: string): Promise<void> {
  const dictionary = [...new Set([...bookDictionary(), word.toLowerCase()])];
  await store().patchProject({ dictionary });
  store().setNotice(allowedNotice(word));
}

export async function removeDictionaryEntry(entry: string): Promise<void> {
  await store().patchProject({ dictionary: bookDictionary().filter((e) => e !== entry) });
  store().setNotice(removedNotice(entry));
}
