import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { DICTIONARY_BASE, loadDictionary, setSpellWorkerFactory, type SpellWorkerPort } from './loadDictionary';
import { dictionaryServer, inPlaceWorker } from './testDictionary';

describe('the spelling worker', () => {
  const started = { count: 0 };
  beforeEach(() => { started.count = 0; });
  afterEach(() => { setSpellWorkerFactory(() => { throw new Error('no worker in this test'); }); });

  it('loads both files once for every caller and answers checks and suggestions', async () => {
    const server = dictionaryServer([]);
    setSpellWorkerFactory(inPlaceWorker(server.fetchText, started));
    const [first, second] = await Promise.all([loadDictionary(), loadDictionary()]);
    expect(first).toBe(second);
    expect(await loadDictionary()).toBe(first);
    expect(server.requested.sort()).toEqual([`${DICTIONARY_BASE}en-gb.aff`, `${DICTIONARY_BASE}en-gb.dic`]);

    const outcome = await first.check([{ id: 's1', content: 'Mara saw teh colour of teh sky.' }], ['mara']);
    expect(outcome.wordsChecked).toBe(7);
    expect(outcome.misspellings.map((m) => [m.word, m.count])).toEqual([['teh', 2]]);
    expect(await first.suggest('recieve')).toContain('receive');
    expect(started.count).toBe(1);
  });

  it('fails a load with the answer’s status, forgets it, and loads again at the next call', async () => {
    const server = dictionaryServer([404, 200]);
    setSpellWorkerFactory(inPlaceWorker(server.fetchText, started));
    await expect(loadDictionary()).rejects.toThrow(/^Could not load the dictionary \(404\)$/);
    const checker = await loadDictionary();
    expect((await checker.check([{ id: 'a', content: 'fine words' }], [])).misspellings).toEqual([]);
    expect(server.requested).toHaveLength(4);
  });

  it('rejects what was waiting when the worker dies, and starts a new one at the next call', async () => {
    const server = dictionaryServer([]);
    let dying: SpellWorkerPort | undefined;
    const make = inPlaceWorker(server.fetchText, started);
    setSpellWorkerFactory(() => {
      const port = make();
      if (started.count === 1) {
        dying = port;
        port.postMessage = () => {};
      }
      return port;
    });
    const waiting = loadDictionary();
    dying?.onerror?.({ message: 'out of memory', preventDefault() {} } as ErrorEvent);
    await expect(waiting).rejects.toThrow('The spelling checker stopped: out of memory');
    await expect(loadDictionary()).resolves.toBeDefined();
    expect(started.count).toBe(2);
  });
});
