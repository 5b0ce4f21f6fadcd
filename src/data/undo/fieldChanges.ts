// Undo of text changes that must not swallow later writing.
//
// A rename of an entry or a replace rewrites stored text; the author may go
// on typing into the same records before undoing it. So each captured change
// keeps both the value before and the value the change left, member by
// member, and the undo writes a member back only while the record still
// holds what the change left. Anything written since stays. A word count
// travels with its content: it is put back exactly when the content is.

import type { Table, UpdateSpec } from 'dexie';

export interface FieldChange<F> {
  id: string;
  before: Partial<F>;
  left: Partial<F>;
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  return JSON.stringify(a) === JSON.stringify(b);
}

/** The members of `keys` that differ between before and after, or undefined when none do. */
export function fieldChange<F extends object>(
  id: string,
  before: F,
  after: F,
  keys: readonly (keyof F & string)[],
): FieldChange<F> | undefined {
  const change: FieldChange<F> = { id, before: {}, left: {} };
  for (const key of keys) {
    if (sameValue(before[key], after[key])) continue;
    change.before[key] = before[key];
    change.left[key] = after[key];
  }
  return Object.keys(change.left).length > 0 ? change : undefined;
}

/**
 * Writes back the captured members still holding the value the change left.
 * Not stamped. Run it inside a transaction over the table.
 */
export async function restoreFieldChanges<T extends { id: string }, F>(
  table: Table<T, string>,
  changes: readonly FieldChange<F>[],
): Promise<void> {
  for (const change of changes) {
    const stored = (await table.get(change.id)) as Record<string, unknown> | undefined;
    if (!stored) continue;
    const before = change.before as Record<string, unknown>;
    const left = change.left as Record<string, unknown>;
    const write: Record<string, unknown> = {};
    for (const key of Object.keys(left)) {
      if (key === 'wordCount' || !sameValue(stored[key], left[key])) continue;
      write[key] = before[key];
      if (key === 'content' && 'wordCount' in before) write.wordCount = before.wordCount;
    }
    if (Object.keys(write).length > 0) await table.update(change.id, write as UpdateSpec<T>);
  }
}
