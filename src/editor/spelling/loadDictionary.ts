// The interface's side of the spelling worker. One worker and one
// dictionary load serve the whole interface; a failed load is forgotten, so
// the next check tries again, and a worker that dies is replaced by a new
// one at the next request.

import type { CheckOutcome, SpellFailure, SpellReply, SpellRequest, SpellTask } from './spellService';

export const DICTIONARY_BASE = '/dict/';

/** The checker as the interface holds it: every answer comes from the worker. */
export interface SpellingChecker {
  check(documents: { id: string; content: string }[], exempt: Iterable<string>): Promise<CheckOutcome>;
  suggest(word: string): Promise<string[]>;
}

/** What this module needs of a worker, so tests can hand in one that runs in place. */
export interface SpellWorkerPort {
  postMessage(message: { id: number; request: SpellRequest }): void;
  onmessage: ((event: MessageEvent<SpellReply>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  terminate(): void;
}

let makeWorker = (): SpellWorkerPort => new Worker(new URL('./spellWorker.ts', import.meta.url), { type: 'module' });
let worker: SpellWorkerPort | undefined;
let nextId = 1;
const waiting = new Map<number, { resolve: (value: unknown) => void; reject: (error: Error) => void }>();
let loaded: Promise<SpellingChecker> | undefined;

function rebuildError(failure: SpellFailure): Error {
  const error = new Error(failure.message);
  error.name = failure.name;
  return error;
}

function stopWorker(reason: Error): void {
  worker?.terminate();
  worker = undefined;
  loaded = undefined;
  for (const entry of waiting.values()) entry.reject(reason);
  waiting.clear();
}

function port(): SpellWorkerPort {
  if (worker) return worker;
  const started = makeWorker();
  started.onmessage = (event) => {
    const reply = event.data;
    const entry = waiting.get(reply.id);
    if (!entry) return;
    waiting.delete(reply.id);
    if (reply.ok) entry.resolve(reply.value);
    else entry.reject(rebuildError(reply.error));
  };
  started.onerror = (event) => {
    event.preventDefault();
    stopWorker(new Error(`The spelling checker stopped: ${event.message || 'it could not start'}`));
  };
  worker = started;
  return started;
}

function ask(task: SpellTask): Promise<unknown> {
  const id = nextId++;
  const answer = new Promise<unknown>((resolve, reject) => { waiting.set(id, { resolve, reject }); });
  port().postMessage({ id, request: { base: DICTIONARY_BASE, task } });
  return answer;
}

const checker: SpellingChecker = {
  async check(documents, exempt) {
    return (await ask({ kind: 'check', documents, exempt: [...exempt] })) as CheckOutcome;
  },
  async suggest(word) {
    return (await ask({ kind: 'suggest', word })) as string[];
  },
};

/** The shared checker, once the dictionary has loaded. */
export function loadDictionary(): Promise<SpellingChecker> {
  if (loaded) return loaded;
  const attempt = ask({ kind: 'load' }).then(() => checker);
  loaded = attempt;
  void attempt.catch(() => {
    if (loaded === attempt) loaded = undefined;
  });
  return attempt;
}

/** Hands in another way of starting the worker (tests); drops the current one. */
export function setSpellWorkerFactory(factory: () => SpellWorkerPort): void {
  stopWorker(new Error('The spelling checker was replaced'));
  makeWorker = factory;
}
