// Every write the author starts from a planning view goes through here, so a
// failed one becomes a notice instead of vanishing into the console.

import { useProjectStore } from '../data/store/useProjectStore';

/** Runs the write; a failure shows "Could not …: reason". */
export function storeWrite(write: Promise<unknown>, failure: string): void {
  write.catch((error: unknown) => {
    const reason = error instanceof Error ? error.message : String(error);
    useProjectStore.getState().setNotice(`Could not ${failure}: ${reason}`);
  });
}

export const store = () => useProjectStore.getState();
