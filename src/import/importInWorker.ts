// Runs the readers, the structure detection and the builder in a Worker
// with a time limit. Where no Worker exists (the test runner), they run in
// place.

import { sizeRefusal, type ManuscriptFormat } from './manuscriptFormat';
import type { ManuscriptImport } from './readManuscript';
import type { ReadAnswer, ReadRequest } from './readManuscript.worker';

export const READ_TIME_LIMIT_MS = 120_000;
export const TOO_SLOW = 'Reading the file took too long, so it was stopped.';
export const WORKER_FAILED = 'The reader stopped unexpectedly.';

export function importInWorker(format: ManuscriptFormat, bytes: Uint8Array, limitMs = READ_TIME_LIMIT_MS): Promise<ManuscriptImport> {
  // The readers load only where they run, so they stay out of the window's own bundle.
  if (typeof Worker === 'undefined') return import('./readManuscript').then((m) => m.importManuscriptBytes(format, bytes));
  // Refused before the bytes are copied anywhere.
  const refusal = sizeRefusal(format, bytes.length);
  if (refusal !== undefined) return Promise.reject(new Error(refusal));
  const worker = new Worker(new URL('./readManuscript.worker.ts', import.meta.url), { type: 'module' });
  return new Promise<ManuscriptImport>((resolve, reject) => {
    const timer = setTimeout(() => { finish(); reject(new Error(TOO_SLOW)); }, limitMs);
    const finish = () => { clearTimeout(timer); worker.terminate(); };
    worker.onmessage = (event: MessageEvent<ReadAnswer>) => {
      finish();
      if (event.data.ok) resolve(event.data.result);
      else reject(new Error(event.data.message));
    };
    worker.onerror = (event) => {
      event.preventDefault();
      finish();
      // The engine's own words (a stack overflow, memory run out) mean nothing
      // to the author; they stay with the error for the log.
      reject(new Error(WORKER_FAILED, { cause: event.message }));
    };
    const request: ReadRequest = { format, bytes };
    worker.postMessage(request, [bytes.buffer]);
  });
}
