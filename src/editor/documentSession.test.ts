import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { CurrentDocument } from '../data/store/storeTypes';
import { AUTOSAVE_DELAY_MS, DocumentSession, type SaveStatus } from './documentSession';

/** An editor holding a string, and a store whose writes finish when told to. */
function setup() {
  const editor = { text: '', history: 1 };
  const writes: { id: string; content: string; words: number | undefined; finish: (error?: Error) => void }[] = [];
  const notices: string[] = [];
  const statuses: SaveStatus[] = [];
  const session = new DocumentSession(
    {
      serialize: () => editor.text,
      words: () => editor.text.split(' ').filter(Boolean).length,
      load: (content, { opening }) => {
        editor.text = content;
        if (opening) editor.history = 0;
      },
    },
    {
      write: (_kind, id, content, words) =>
        new Promise<void>((resolve, reject) => {
          writes.push({ id, content, words, finish: (error) => {
            if (error) reject(error);
            else resolve();
          } });
        }),
      notify: (text) => notices.push(text),
    },
    (status) => statuses.push(status),
  );
  const type = (text: string) => {
    editor.text = text;
    session.edited();
  };
  const doc = (id: string, content: string): CurrentDocument => ({ id, title: id, content, kind: 'scene' });
  return { editor, writes, notices, statuses, session, type, doc };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

describe('DocumentSession', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('writes 600 ms after the last change and shows Saved only when nothing changed since', async () => {
    const { session, type, writes, statuses, doc } = setup();
    session.sync(doc('a', 'one'));
    type('one two');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    type('one two three');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    expect(writes).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(writes.map((w) => [w.id, w.content, w.words])).toEqual([['a', 'one two three', 3]]);
    type('one two three four');
    writes[0]?.finish();
    await settle();
    expect(statuses.at(-1)).toBe('saving');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    writes[1]?.finish();
    await settle();
    expect(statuses.at(-1)).toBe('saved');
  });

  it('writes within the longest wait while the author types on without a pause', async () => {
    const { session, type, writes, doc } = setup();
    session.sync(doc('a', ''));
    // One key every 150 ms for 6 s: never the 600 ms pause.
    const KEY_MS = 150;
    let text = '';
    const stored: { at: number; length: number }[] = [];
    for (let at = 0; at < 6000; at += KEY_MS) {
      text += 'x';
      type(text);
      await vi.advanceTimersByTimeAsync(KEY_MS);
      for (const write of writes.slice(stored.length)) {
        stored.push({ at: at + KEY_MS, length: write.content.length });
        write.finish();
      }
    }
    // Each write holds every key pressed before it, and none waits longer than the longest wait.
    expect(stored).toEqual([1500, 3000, 4500, 6000].map((at) => ({ at, length: at / KEY_MS })));
    // The pause after the last key writes nothing more: the last write held it.
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(writes).toHaveLength(4);
  });

  it('saves the document being left before showing another, and clears the history only then', async () => {
    const { session, type, writes, editor, doc } = setup();
    session.sync(doc('a', 'first'));
    type('first edited');
    editor.history = 5;
    session.sync(doc('b', 'second'));
    await settle();
    expect(writes.map((w) => [w.id, w.content])).toEqual([['a', 'first edited']]);
    expect(editor).toEqual({ text: 'second', history: 0 });
    // The late answer for "a" changes nothing for "b".
    writes[0]?.finish();
    await settle();
    session.sync(doc('b', 'changed by the store'));
    expect(editor.text).toBe('changed by the store');
  });

  it('pulls a store change while clean, keeping the history, and skips it over an unsaved edit', async () => {
    const { session, type, editor, writes, doc } = setup();
    session.sync(doc('a', 'one'));
    editor.history = 3;
    session.sync(doc('a', 'renamed'));
    expect(editor).toEqual({ text: 'renamed', history: 3 });
    type('mine');
    session.sync(doc('a', 'renamed again'));
    expect(editor.text).toBe('mine');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(writes.at(-1)?.content).toBe('mine');
  });

  it('does not pull back its own write while the author types on', async () => {
    const { session, type, editor, writes, doc } = setup();
    session.sync(doc('a', ''));
    type('abc');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    type('abcd');
    // The store reloads with the written text before the write has answered.
    session.sync(doc('a', 'abc'));
    writes[0]?.finish();
    await settle();
    session.sync(doc('a', 'abc'));
    expect(editor.text).toBe('abcd');
  });

  it('keeps a failed write pending with a notice, and writes again on flush, which fails with it', async () => {
    const { session, type, writes, notices, statuses, doc } = setup();
    session.sync(doc('a', ''));
    type('words');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    writes[0]?.finish(new Error('disk full'));
    await settle();
    expect(notices).toEqual(['Could not save the scene: disk full']);
    expect(statuses.at(-1)).toBe('failed');
    expect(session.hasUnsavedEdit).toBe(true);
    const failed = session.flush();
    await settle();
    writes[1]?.finish(new Error('still full'));
    await expect(failed).rejects.toThrow('still full');
    const flushed = session.flush();
    await settle();
    expect(writes).toHaveLength(3);
    writes[2]?.finish();
    await flushed;
    expect(statuses.at(-1)).toBe('saved');
  });

  it('flush writes a pending edit at once and waits for it; with nothing pending it writes nothing', async () => {
    const { session, type, writes, doc } = setup();
    session.sync(doc('a', ''));
    await session.flush();
    expect(writes).toHaveLength(0);
    type('quick');
    let done = false;
    const flushed = session.flush().then(() => (done = true));
    await settle();
    expect(writes.map((w) => w.content)).toEqual(['quick']);
    expect(done).toBe(false);
    writes[0]?.finish();
    await flushed;
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(writes).toHaveLength(1);
  });
});
