// Reads a manuscript and finds its shape away from the window's thread, so
// a large or hostile file can be stopped without freezing the interface.

import type { ManuscriptFormat } from './manuscriptFormat';
import { importManuscriptBytes, type ManuscriptImport } from './readManuscript';

export interface ReadRequest {
  format: ManuscriptFormat;
  bytes: Uint8Array;
}

export type ReadAnswer = { ok: true; result: ManuscriptImport } | { ok: false; message: string };

const scope = self as unknown as { onmessage: ((event: MessageEvent<ReadRequest>) => void) | null; postMessage(answer: ReadAnswer): void };

scope.onmessage = (event) => {
  importManuscriptBytes(event.data.format, event.data.bytes).then(
    (result) => { scope.postMessage({ ok: true, result }); },
    (error: unknown) => { scope.postMessage({ ok: false, message: error instanceof Error ? error.message : String(error) }); },
  );
};
