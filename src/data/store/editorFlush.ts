// The editor holds up to 600 ms of typing before it writes, and the page may
// show a keystroke or two it has not read yet. An action that rewrites
// document content in the database (a replace, a rename, an undo) lets all
// of that be taken in and written first, so the rewrite works on it; and
// keeps the editor from writing while it runs, since the editor's older
// text landing after the rewrite would undo it. What the author types
// meanwhile is laid over the rewritten text when the editor takes it in.

/** The open editor, as the actions that read or rewrite stored text reach it. */
export interface EditorLink {
  /**
   * Once the typing has paused, takes in what the page shows and writes
   * what the editor holds; resolves once stored, rejects when the write failed.
   */
  flush(): Promise<void>;
  /** Does the same (a failed write stays pending), then holds the editor's writes until released. */
  holdWrites(): Promise<{ release(): void }>;
}

let link: EditorLink | undefined;
let rewrites = 0;

/** The open editor hands in its link; the returned function takes it back. */
export function registerEditorFlush(editor: EditorLink): () => void {
  link = editor;
  return () => {
    if (link === editor) link = undefined;
  };
}

/**
 * Resolves once the editor's pending typing, if any, has been written. A
 * write that fails has told the author already and stays pending in the
 * editor; the action goes on. While a rewrite runs, what the editor holds
 * waits for it and this writes nothing.
 */
export async function flushEditor(): Promise<void> {
  if (rewrites > 0) return;
  await link?.flush().catch(() => undefined);
}

/**
 * Runs `rewrite` (which changes stored text) once everything the editor
 * shows is written, with the editor's writes held until it ends. One begun
 * while another runs (the store's replace inside the Search panel's) joins it.
 */
export async function rewriteStoredText<T>(rewrite: () => Promise<T>): Promise<T> {
  if (rewrites > 0) return rewrite();
  rewrites += 1;
  let held: { release(): void } | undefined;
  try {
    held = await link?.holdWrites();
    return await rewrite();
  } finally {
    rewrites -= 1;
    held?.release();
  }
}
