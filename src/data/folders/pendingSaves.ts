// Writes that wait on a timer (the editor's delayed save of the open
// document, the store's delayed design write) must land before the project
// folder is written or the window closes. A view that holds such a write
// registers its flush here; every folder save and every close decision
// awaits them all first.

import { flushProjectPatch } from '../operations/patchProjectSoon';

export type PendingSaveFlush = () => void | Promise<void>;

const flushes = new Set<PendingSaveFlush>();

/** Adds a flush; answers the function that removes it. */
export function registerPendingSave(flush: PendingSaveFlush): () => void {
  flushes.add(flush);
  return () => {
    flushes.delete(flush);
  };
}

/**
 * Runs every registered flush, then the store's delayed design write. All
 * run even when one fails; the first failure is then thrown, so the caller
 * does not save or close as if nothing were lost.
 */
export async function flushPendingSaves(): Promise<void> {
  const results = await Promise.allSettled([...flushes].map(async (flush) => { await flush(); }));
  await flushProjectPatch();
  const failed = results.find((r): r is PromiseRejectedResult => r.status === 'rejected');
  if (failed) throw failed.reason;
}
