// The editor holds up to 600 ms of typing before it writes. An action that
// rewrites document content in the database lets that typing be written
// first: the rewrite then works on it and is pulled into the editor,
// instead of being overwritten by the editor's next autosave.

let flushPending: (() => Promise<void>) | undefined;

/** The open editor hands in its flush; the returned function takes it back. */
export function registerEditorFlush(flush: () => Promise<void>): () => void {
  flushPending = flush;
  return () => {
    if (flushPending === flush) flushPending = undefined;
  };
}

/**
 * Resolves once the editor's pending typing, if any, has been written. A
 * write that fails has told the author already and stays pending in the
 * editor; the action goes on.
 */
export async function flushEditor(): Promise<void> {
  await flushPending?.().catch(() => undefined);
}
