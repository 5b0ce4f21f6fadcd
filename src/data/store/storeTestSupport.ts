// Store tests: a fresh database, local storage and store for each test, and
// a small book opened in the store.

import { vi } from 'vitest';

import { forgetDiscardedPictures } from '../pictures/discardedPictures';
import { flushProjectPatch } from '../operations/patchProjectSoon';
import { memoryStorage } from '../records/testStorage';
import { freshDatabase, seedBook, type BookLayout, BOOK_ID } from '../records/testSupport';
import { registerEditorFlush } from './editorFlush';
import { useProjectStore, type ProjectStore } from './useProjectStore';

export async function resetStore(): Promise<void> {
  // A design write left pending by an earlier test must not land in this one.
  await flushProjectPatch();
  await freshDatabase();
  forgetDiscardedPictures();
  vi.stubGlobal('localStorage', memoryStorage());
  useProjectStore.setState(useProjectStore.getInitialState(), true);
}

export const state = (): ProjectStore => useProjectStore.getState();

/** Seeds a book (ids double as titles) and opens it in the store. */
export async function openBook(layout: BookLayout, projectId = BOOK_ID): Promise<void> {
  await seedBook(layout, projectId);
  await state().switchProject(projectId);
}

/** Scene ids chapter by chapter, as the store's tree shows them. */
export function treeOf(): Record<string, string[]> {
  const result: Record<string, string[]> = {};
  for (const part of state().manuscript?.parts ?? []) {
    for (const chapter of part.chapters) result[chapter.id] = chapter.scenes.map((s) => s.id);
  }
  return result;
}

/**
 * An open editor whose only typing not yet written is what `flush` writes
 * (it is asked again at each flush); the returned function closes it.
 */
export function registerPendingTyping(flush: () => Promise<void>): () => void {
  return registerEditorFlush({
    flush,
    holdWrites: async () => {
      await flush();
      return { release: () => undefined };
    },
  });
}
