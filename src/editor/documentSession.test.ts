import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { CurrentDocument } from '../data/store/storeTypes';
import { AUTOSAVE_DELAY_MS, AUTOSAVE_LONGEST_WAIT_MS, DocumentSession, TYPING_PAUSE_MS, type SaveStatus } from './documentSession';

/**
 * An editor holding a string (and the page showing typing it has not read
 * yet, when `shown` is set), and a store whose writes finish when told to.
 * The editor's typing goes on at the end of the text, so a store change is
 * laid over it by putting the typing after the store's copy.
 */
function setup() {
  const editor: { text: string; history: number; shown?: string | undefined } = { text: '', history: 1 };
  const stored: Record<string, string> = {};
  const writes: { id: string; content: string; words: number | undefined; finish: (error?: Error) => void }[] = [];
  const notices: string[] = [];
  const statuses: SaveStatus[] = [];
  const session: DocumentSession = new DocumentSession(
    {
      serialize: () => editor.text,
      words: () => editor.text.split(' ').filter(Boolean).length,
      load: (content, { opening }) => {
        editor.text = content;
        if (opening) editor.history = 0;
      },
      takeIn: () => {
        if (editor.shown === undefined) return;
        editor.text = editor.shown;
        editor.shown = undefined;
        session.edited();
      },
      merge: (base, copy) => {
        if (!editor.text.startsWith(base)) throw new Error(`${editor.text} does not grow ${base}`);
        editor.text = copy + editor.text.slice(base.length);
      },
    },
    {
      read: (_kind, id) => stored[id],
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
  return { editor, stored, writes, notices, statuses, session, type, doc };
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

  it('pulls a store change while clean, keeping the history, and lays it over an unsaved edit', async () => {
    const { session, type, editor, writes, doc } = setup();
    session.sync(doc('a', 'one'));
    editor.history = 3;
    session.sync(doc('a', 'renamed'));
    expect(editor).toEqual({ text: 'renamed', history: 3 });
    type('renamed, mine');
    session.sync(doc('a', 'renamed again'));
    expect(editor.text).toBe('renamed again, mine');
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(writes.at(-1)?.content).toBe('renamed again, mine');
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

  it.each<[string, (session: DocumentSession) => Promise<unknown>]>([
    ['a flush', (session) => session.flush()],
    ['the start of a rewrite', (session) => session.beginRewrite()],
  ])('takes in what the page shows before %s writes', async (_case, act) => {
    const { session, editor, writes, doc } = setup();
    session.sync(doc('a', 'one'));
    editor.shown = 'one two';
    const done = act(session);
    await settle();
    expect(writes.map((w) => w.content)).toEqual(['one two']);
    writes[0]?.finish();
    await done;
  });

  it('takes in what the page shows before it takes the store’s copy, so that typing is not pulled over', () => {
    const { session, editor, doc } = setup();
    session.sync(doc('a', 'one'));
    editor.shown = 'one two';
    session.sync(doc('a', 'ONE'));
    expect(editor.text).toBe('ONE two');
  });

  it.each([
    ['the pane is shown the rewritten text before the rewrite ends', true],
    ['the rewrite ends before the pane is shown its text', false],
  ])('holds its writes while a rewrite runs and then writes the typing over the rewritten text: %s', async (_case, shownFirst) => {
    const { session, type, stored, writes, doc } = setup();
    session.sync(doc('a', 'one'));
    stored.a = 'one';
    type('one two');
    const begun = session.beginRewrite();
    await settle();
    writes[0]?.finish();
    stored.a = 'one two';
    const hold = await begun;

    // Typed while the rewrite runs: neither the autosave nor a flush writes it yet.
    type('one two three');
    let flushed = false;
    const flush = session.flush().then(() => { flushed = true; });
    await vi.advanceTimersByTimeAsync(3000);
    expect(writes).toHaveLength(1);
    expect(flushed).toBe(false);

    stored.a = 'ONE TWO';
    if (shownFirst) session.sync(doc('a', 'ONE TWO'));
    hold.release();
    await settle();
    expect(writes.map((w) => w.content)).toEqual(['one two', 'ONE TWO three']);
    writes[1]?.finish();
    await flush;
    session.sync(doc('a', 'ONE TWO three'));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(writes).toHaveLength(2);
  });

  it('answers a pause in the typing once the keys stop, at once when none came, and after the longest wait for an author who types on', async () => {
    const { session, type, doc } = setup();
    session.sync(doc('a', ''));
    const KEY_MS = TYPING_PAUSE_MS / 2;
    /** How long the pause takes when asked for after `before` keys and with `after` more to come. */
    const pause = async (before: number, after: number) => {
      for (let i = 0; i < before; i += 1) type(`before ${String(i)}`);
      let paused: number | undefined;
      const start = Date.now();
      const waited = session.typingPause().then(() => { paused = Date.now(); });
      for (let i = 0; i < after; i += 1) {
        await vi.advanceTimersByTimeAsync(KEY_MS);
        type(`after ${String(i)}`);
      }
      await settle();
      while (paused === undefined) await vi.advanceTimersByTimeAsync(1);
      await waited;
      const took = paused - start;
      await vi.advanceTimersByTimeAsync(AUTOSAVE_LONGEST_WAIT_MS);
      return took;
    };
    expect(await pause(0, 0)).toBe(0);
    expect(await pause(1, 0)).toBe(TYPING_PAUSE_MS);
    expect(await pause(1, 3)).toBe(3 * KEY_MS + TYPING_PAUSE_MS);
    expect(await pause(1, 100)).toBe(AUTOSAVE_LONGEST_WAIT_MS);
  });
});
