// The real en-GB dictionary for tests, read from its package, and a worker
// that answers in the test's own thread.

import dictionary from 'dictionary-en-gb';
import nspell from 'nspell';

import type { SpellWorkerPort } from './loadDictionary';
import type { SpellChecker } from './spellingRules';
import { createSpellService, failureOf, type FetchText, type SpellReply, type SpellRequest } from './spellService';

const decoder = new TextDecoder();

export const AFF_TEXT = decoder.decode(dictionary.aff);
export const DIC_TEXT = decoder.decode(dictionary.dic);

let shared: SpellChecker | undefined;

/** One checker for a whole test file: building it takes a fifth of a second. */
export function testChecker(): SpellChecker {
  shared ??= nspell(AFF_TEXT, DIC_TEXT);
  return shared;
}

// Answers for the two dictionary files, by status; each request is recorded.
export function dictionaryServer(statuses: number[]) {
  const requested: string[] = [];
  const fetchText: FetchText = (url) => {
    requested.push(url);
    const status = statuses.shift() ?? 200;
    const body = url.endsWith('.aff') ? AFF_TEXT : DIC_TEXT;
    return Promise.resolve({ ok: status === 200, status, text: () => Promise.resolve(body) });
  };
  return { requested, fetchText };
}

// A worker that runs the service in this thread, as the real one does in its own.
export function inPlaceWorker(fetchText: FetchText, started: { count: number }): () => SpellWorkerPort {
  return () => {
    started.count += 1;
    const handle = createSpellService(fetchText, () => testChecker());
    const port: SpellWorkerPort = {
      onmessage: null,
      onerror: null,
      postMessage({ id, request }: { id: number; request: SpellRequest }) {
        void handle(request).then(
          (value) => { port.onmessage?.({ data: { id, ok: true, value } satisfies SpellReply } as MessageEvent<SpellReply>); },
          (error: unknown) => { port.onmessage?.({ data: { id, ok: false, error: failureOf(error) } satisfies SpellReply } as MessageEvent<SpellReply>); },
        );
      },
      terminate() {},
    };
    return port;
  };
}
