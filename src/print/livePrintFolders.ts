// The folders of the print runs still going in this window. A run removes
// its own folder when it ends, but closing the program cuts the run short
// before that; the close removes what is listed here first. Only folders
// this window made are listed, so another copy of the program, with its own
// runs in the same temporary folder, is never touched.

import { fs } from '../shell';

const live = new Set<string>();

/** How long the close waits for the removals before it goes on regardless. */
export const CLOSE_REMOVAL_WAIT_MS = 3000;
// The engine may write another page while a folder is being emptied, which
// makes that removal fail; the close tries again, a moment later, for as long
// as it waits, so a run drawing pages quickly cannot outlast a few passes.
const REMOVAL_RETRY_MS = 20;

export function noteLiveFolder(dir: string): void {
  live.add(dir);
}

/** Takes the folder off the list; false when the close has already taken it. */
export function takeLiveFolder(dir: string): boolean {
  return live.delete(dir);
}

async function removeFolder(dir: string, until: number): Promise<void> {
  for (;;) {
    try {
      await fs.remove(dir, { recursive: true });
      return;
    } catch (error) {
      if (Date.now() + REMOVAL_RETRY_MS >= until) {
        console.warn(`Could not remove the print folder ${dir} on closing:`, error);
        return;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, REMOVAL_RETRY_MS));
  }
}

/**
 * Removes the folder of every run still going. The runs' own removal then
 * finds nothing to do, and their later page messages meet a missing folder
 * and are dropped. Never fails, and gives up waiting after a while, so a
 * removal that fails or never answers cannot keep the window open.
 */
export async function removeLivePrintFolders(): Promise<void> {
  const dirs = [...live];
  live.clear();
  if (dirs.length === 0) return;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const waited = new Promise<void>((resolve) => {
    timer = setTimeout(() => {
      console.warn('Closing before every print folder was removed.');
      resolve();
    }, CLOSE_REMOVAL_WAIT_MS);
  });
  try {
    const until = Date.now() + CLOSE_REMOVAL_WAIT_MS;
    await Promise.race([Promise.all(dirs.map((dir) => removeFolder(dir, until))), waited]);
  } finally {
    clearTimeout(timer);
  }
}
