// Reads a manuscript away from the window's thread, so a large or hostile
// file can be stopped without freezing the interface.

import type { ReadManuscript } from './importParagraph';
import { readManuscript, type ManuscriptFormat } from './readManuscript';

export interface ReadRequest {
  format: ManuscriptFormat;
  bytes: Uint8Array;
}

export type ReadAnswer = { ok: true; read: ReadManuscript } | { ok: false; message: string };

const scope = self as unknown as { onmessage: ((event: MessageEvent<ReadRequest>) => void) | null; postMessage(answer: ReadAnswer): void };

scope.onmessage = (event) => {
  readManuscript(event.data.format, event.data.bytes).then(
    (read) => { scope.postMessage({ ok: true, read }); },
    (error: unknown) => { scope.postMessage({ ok: false, message: error instanceof Error ? error.message : String(error) }); },
  );
};
