import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { buildSearchRegExp } from '../content/buildSearchRegExp';
import { appDb } from '../records/db';
import { required, storedDoc } from '../records/testSupport';
import { flushEditor, registerEditorFlush, rewriteStoredText } from './editorFlush';
import { openBook, registerPendingTyping, resetStore, state } from './storeTestSupport';

beforeEach(resetStore);
const replaceCat = () =>
  state().replaceAcross(required(buildSearchRegExp('cat', { caseSensitive: false, wholeWord: true })), 'dog', { prose: true, titles: false, synopses: false });
let unregister: (() => void) | undefined;
afterEach(() => {
  unregister?.();
  vi.unstubAllGlobals();
});

/** An editor holding typing not yet written: its flush writes it. */
function pendingTyping(sceneId: string, text: string): void {
  unregister = registerPendingTyping(() => state().patchScene(sceneId, { content: storedDoc(text) }));
}

describe('actions that rewrite documents', () => {
  it.each<[string, () => Promise<unknown>, string]>([
    ['a replace across the book', replaceCat, 'a dog'],
    ['an undo', async () => {
      await replaceCat();
      pendingTyping('S1', 'a cat typed later');
      await state().undo();
    }, 'a cat typed later'],
  ])('write the editor’s pending typing first: %s', async (_case, action, expected) => {
    await openBook({ P: { C: ['S1'] } });
    pendingTyping('S1', 'a cat');
    await action();
    expect((await appDb.scenes.get('S1'))?.content).toBe(storedDoc(expected));
  });
});

describe('rewriteStoredText', () => {
  it('writes the editor first, holds its writes while the rewrite runs, and lets one begun meanwhile join it', async () => {
    const steps: string[] = [];
    unregister = registerEditorFlush({
      flush: () => {
        steps.push('flush');
        return Promise.resolve();
      },
      holdWrites: () => {
        steps.push('write and hold');
        return Promise.resolve({ release: () => { steps.push('release'); } });
      },
    });
    const result = await rewriteStoredText(async () => {
      steps.push('rewrite');
      await flushEditor();
      await rewriteStoredText(() => Promise.resolve(steps.push('joined')));
      return 'done';
    });
    expect(result).toBe('done');
    expect(steps).toEqual(['write and hold', 'rewrite', 'joined', 'release']);
    await flushEditor();
    expect(steps.at(-1)).toBe('flush');
  });

  it('releases the editor when the rewrite fails', async () => {
    let released = false;
    unregister = registerEditorFlush({
      flush: () => Promise.resolve(),
      holdWrites: () => Promise.resolve({ release: () => { released = true; } }),
    });
    await expect(rewriteStoredText(() => Promise.reject(new Error('disk full')))).rejects.toThrow('disk full');
    expect(released).toBe(true);
  });
});
