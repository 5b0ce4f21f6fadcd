// What the spelling worker does, apart from the worker itself: it loads the
// dictionary once and answers checks and suggestions. Loading takes about
// half a second and a suggestion up to a fifth of one, which is why this runs
// off the interface thread.

import nspell from 'nspell';

import { checkDocuments, spellingSuggestions, type Misspelling, type SpellChecker } from './spellingRules';

export interface CheckOutcome {
  misspellings: Misspelling[];
  wordsChecked: number;
}

export type SpellTask =
  | { kind: 'load' }
  | { kind: 'check'; documents: { id: string; content: string }[]; exempt: string[] }
  | { kind: 'suggest'; word: string };

/** A task and where the dictionary files are served. */
export interface SpellRequest {
  base: string;
  task: SpellTask;
}

/** A failure as it crosses to the interface: its kind and its message. */
export interface SpellFailure {
  name: string;
  message: string;
}

export type SpellReply = { id: number; ok: true; value: unknown } | { id: number; ok: false; error: SpellFailure };

export type FetchText = (url: string) => Promise<{ ok: boolean; status: number; text(): Promise<string> }>;

export function dictionaryLoadError(status: number): Error {
  return new Error(`Could not load the dictionary (${String(status)})`);
}

export function createSpellService(fetchText: FetchText, build: (aff: string, dic: string) => SpellChecker = nspell) {
  let loading: Promise<SpellChecker> | undefined;

  const load = (base: string): Promise<SpellChecker> => {
    if (loading) return loading;
    const attempt = (async () => {
      const [aff, dic] = await Promise.all([fetchText(`${base}en-gb.aff`), fetchText(`${base}en-gb.dic`)]);
      for (const answer of [aff, dic]) if (!answer.ok) throw dictionaryLoadError(answer.status);
      return build(await aff.text(), await dic.text());
    })();
    loading = attempt;
    // A failed load is forgotten, so the next request tries again.
    void attempt.catch(() => {
      if (loading === attempt) loading = undefined;
    });
    return attempt;
  };

  return async function handle({ base, task }: SpellRequest): Promise<unknown> {
    const checker = await load(base);
    switch (task.kind) {
      case 'load':
        return null;
      case 'check':
        return checkDocuments(task.documents, checker, new Set(task.exempt)) satisfies CheckOutcome;
      case 'suggest':
        return spellingSuggestions(checker, task.word);
    }
  };
}

export function failureOf(error: unknown): SpellFailure {
  return error instanceof Error ? { name: error.name, message: error.message } : { name: 'Error', message: String(error) };
}
