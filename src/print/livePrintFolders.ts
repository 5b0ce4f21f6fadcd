// The folders of the print runs still going in this window. A run removes
// its own folder when it ends, but closing the program cuts the run short
// before that; the close removes what is listed here first. Only folders
// this window made are listed, so another copy of the program, with its own
// runs in the same temporary folder, is never touched.

import { fs } from '../shell';

const live = new Set<string>();

/** How long the close waits for the removals before it goes on regardless. */
export const CLOSE_REMOVAL_WAIT_MS = 3000;
// The engine may write one more page while a folder is being emptied, which
// makes that removal fail; a second pass then finds the folder with the
// engine's writes failing and empties it.
const REMOVAL_ATTEMPTS = 3;

export function noteLiveFolder(dir: string): void {
  live.add(dir);
}

/** Takes the folder off the list; false when the close has already taken it. */
export function takeLiveFolder(dir: string): boolean {
  return live.delete(dir);
}

async function removeFolder(dir: string): Promise<void> {
  for (let attempt = 1; ; attempt += 1) {
    try {
      await fs.remove(dir, { recursive: true });
      return;
    } catch (error) {
      if (attempt >= REMOVAL_ATTEMPTS) {
        console.warn(`Could not remove the print folder ${dir} on closing:`, error);
        return;
      }
    }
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
    await Promise.race([Promise.all(dirs.map(removeFolder)), waited]);
  } finally {
    clearTimeout(timer);
  }
}
