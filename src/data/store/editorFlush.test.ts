import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { buildSearchRegExp } from '../content/buildSearchRegExp';
import { appDb } from '../records/db';
import { required, storedDoc } from '../records/testSupport';
import { registerEditorFlush } from './editorFlush';
import { openBook, resetStore, state } from './storeTestSupport';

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
  unregister = registerEditorFlush(() => state().patchScene(sceneId, { content: storedDoc(text) }));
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
