import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { Channel } from './channel';
import { ShellError } from './errors';
import { type ShellHost, isDesktopRuntime } from './host';
import { BINARY_IPC_PATH, invoke, invokeBinary } from './ipc';

const host = globalThis as unknown as ShellHost;
const realFetch = globalThis.fetch;

// A raw message handler whose answers the test controls completely.
function installHandler(postMessage: (request: unknown) => Promise<unknown>) {
  const handler = { postMessage: vi.fn(postMessage) };
  host.webkit = { messageHandlers: { quillmere: handler } };
  return handler;
}

// The binary transport, answered by `answer`; the handler must exist too,
// since it is what says the page runs in the desktop shell.
function installBinary(answer: (invocation: unknown, body: Uint8Array | null) => Promise<Response>) {
  installHandler(() => Promise.reject(new Error('not this way')));
  const fetchMock = vi.fn(async (input: unknown, init?: RequestInit) => {
    expect(input).toBe(BINARY_IPC_PATH);
    expect(init?.method).toBe('POST');
    const header = new Headers(init?.headers).get('Quillmere-Invoke') ?? '';
    const body = init?.body instanceof ArrayBuffer ? new Uint8Array(init.body) : null;
    return answer(JSON.parse(decodeURIComponent(header)), body);
  });
  globalThis.fetch = fetchMock;
  return fetchMock;
}

const jsonResponse = (value: unknown, channels: Record<string, number> = {}) =>
  new Response(JSON.stringify(value), {
    headers: { 'Content-Type': 'application/json', 'Quillmere-Channels': JSON.stringify(channels) },
  });

function pushChannel(id: number, index: number, message: unknown): void {
  host.__quillmereIpc?.channel(id, index, message);
}

const tick = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

afterEach(() => {
  delete host.webkit;
  delete host.__QUILLMERE__;
  globalThis.fetch = realFetch;
});

describe('channels', () => {
  it.each([
    ['in order', [0, 1, 2]],
    ['reversed', [2, 1, 0]],
    ['with a gap filled last', [0, 2, 1]],
  ])('deliver messages that arrive after the answer, %s, before the answer resolves', async (_, arrival) => {
    const seen: string[] = [];
    const channel = new Channel<string>((message) => seen.push(message));
    installHandler(async () => {
      setTimeout(() => {
        for (const index of arrival) pushChannel(channel.id, index, `m${String(index)}`);
      }, 5);
      return { value: 'done', channels: { [channel.id]: 3 } };
    });

    const answer = await invoke('typeset_preview', { onPage: channel });
    seen.push(answer as string);

    expect(seen).toEqual(['m0', 'm1', 'm2', 'done']);
  });

  it('hold the answer of the binary transport back the same way', async () => {
    const seen: string[] = [];
    const channel = new Channel<string>((message) => seen.push(message));
    installBinary(async () => {
      setTimeout(() => {
        pushChannel(channel.id, 1, 'm1');
        pushChannel(channel.id, 0, 'm0');
      }, 5);
      return new Response(new Uint8Array([1]).buffer, {
        headers: { 'Content-Type': 'application/octet-stream', 'Quillmere-Channels': `{"${String(channel.id)}":2}` },
      });
    });

    await invokeBinary('cmd', { onPage: channel });
    seen.push('answer');

    expect(seen).toEqual(['m0', 'm1', 'answer']);
  });

  it('ignores repeated indexes, malformed calls and channels the page has closed', async () => {
    const seen: unknown[] = [];
    const channel = new Channel((message) => seen.push(message));
    const closed = new Channel(() => seen.push('closed channel'));
    closed.close();

    pushChannel(channel.id, 0, 'first');
    pushChannel(channel.id, 0, 'first again');
    pushChannel(closed.id, 0, 'late');
    pushChannel(9_999_999, 0, 'unknown');
    host.__quillmereIpc?.channel(String(channel.id), 1, 'id as text');
    host.__quillmereIpc?.channel(channel.id, -1, 'negative index');
    pushChannel(channel.id, 1, 'second');

    expect(seen).toEqual(['first', 'second']);
    expect(channel.delivered).toBe(2);
  });

  it('does not hold the answer for a channel closed while it waits', async () => {
    const channel = new Channel();
    installHandler(async () => ({ value: 7, channels: { [channel.id]: 5 } }));
    const answer = invoke('typeset_preview', { onPage: channel });
    await tick();
    channel.close();
    await expect(answer).resolves.toBe(7);
  });

  it('keeps delivering and answering when a listener throws, and rethrows its error on its own turn', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    try {
      const seen: number[] = [];
      const channel = new Channel<number>((message) => {
        seen.push(message);
        if (message === 0) throw new Error('listener broke');
      });
      installHandler(async () => {
        pushChannel(channel.id, 0, 0);
        pushChannel(channel.id, 1, 1);
        return { value: 'answer', channels: { [channel.id]: 2 } };
      });

      await expect(invoke('cmd', { onPage: channel })).resolves.toBe('answer');
      expect(seen).toEqual([0, 1]);
      expect(() => vi.runAllTimers()).toThrow('listener broke');
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('requests', () => {
  it('sends channels as handles and drops absent members the way JSON would', async () => {
    const channel = new Channel();
    const handler = installHandler(async () => ({ value: null }));

    await invoke('plugin:x|y', {
      path: '/p',
      missing: undefined,
      nested: { onPage: channel, list: [channel, undefined, 1] },
    });

    expect(handler.postMessage).toHaveBeenCalledWith({
      cmd: 'plugin:x|y',
      args: { path: '/p', nested: { onPage: { __channel: channel.id }, list: [{ __channel: channel.id }, null, 1] } },
    });
  });

  it.each([
    ['a whole ArrayBuffer', () => new Uint8Array([1, 2, 3]).buffer, [1, 2, 3]],
    ['a Uint8Array over its whole buffer', () => new Uint8Array([0, 255, 7]), [0, 255, 7]],
    ['a view of part of a larger buffer', () => new Uint8Array([9, 1, 2, 9]).subarray(1, 3), [1, 2]],
  ])('send %s over the binary transport as exactly its bytes', async (_, makePayload, bytes) => {
    const fetchMock = installBinary(async (invocation, body) => {
      expect(invocation).toEqual({ cmd: 'plugin:fs|write_file', args: { path: '/f é' }, payload: true });
      expect(body && [...body]).toEqual(bytes);
      return jsonResponse(null);
    });
    await expect(invoke('plugin:fs|write_file', { path: '/f é' }, makePayload())).resolves.toBeNull();
    expect(fetchMock).toHaveBeenCalledOnce();
  });

  it.each([
    ['bytes', 'application/octet-stream', new Uint8Array([0, 4, 255]).buffer, { bytes: [0, 4, 255] }],
    ['JSON', 'application/json; charset=utf-8', '{"n":[1,"é"]}', { n: [1, 'é'] }],
  ])('take a binary-transport answer in %s by its media type', async (_, type, body, expected) => {
    installBinary(async (invocation, sent) => {
      expect(invocation).toEqual({ cmd: 'plugin:fs|read_file', args: { path: '/f' } });
      expect(sent).toBeNull();
      return new Response(body, { headers: { 'Content-Type': type } });
    });
    const value = await invokeBinary('plugin:fs|read_file', { path: '/f' });
    expect(value instanceof ArrayBuffer ? { bytes: [...new Uint8Array(value)] } : value).toEqual(expected);
  });
});

describe('failures', () => {
  it.each([
    ['an Error, as WebKit rejects', new Error('Command x not found'), 'Command x not found', 'not-found'],
    ['a plain string', 'Command plugin:fs|copy_file not allowed by ACL', 'Command plugin:fs|copy_file not allowed by ACL', 'not-allowed'],
    ['an object with a message', { message: 'forbidden path: /home/a/.b/c' }, 'forbidden path: /home/a/.b/c', 'forbidden-path'],
    ['a not-supported text', new Error('Command plugin:fs|open is not supported'), 'Command plugin:fs|open is not supported', 'unsupported'],
    ['a command failure', new Error('/x/y: No such file or directory'), '/x/y: No such file or directory', 'failed'],
    ['a read over its byte limit', new Error('/x/big.md: larger than 20971520 bytes'), '/x/big.md: larger than 20971520 bytes', 'too-large'],
    ['a text that only looks like a code', new Error('read failed: Command x not found'), 'read failed: Command x not found', 'failed'],
    ['a text on several lines', new Error('first line\nsecond: «ü»'), 'first line\nsecond: «ü»', 'failed'],
  ])('keep the exact text of %s and give it a code', async (_, reason, message, code) => {
    // The shell rejects with bare texts as well as errors.
    // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
    installHandler(() => Promise.reject(reason));
    const error = await invoke('cmd').catch((caught: unknown) => caught);
    expect(error).toBeInstanceOf(ShellError);
    expect(error).toMatchObject({ message, code, command: 'cmd' });
  });

  it('keep the exact text of a binary-transport rejection', async () => {
    installBinary(async () => new Response('forbidden path: /home/a/.b/ü.png', { status: 500 }));
    await expect(invokeBinary('plugin:fs|read_file', { path: '/home/a/.b/ü.png' })).rejects.toMatchObject({
      code: 'forbidden-path',
      message: 'forbidden path: /home/a/.b/ü.png',
      command: 'plugin:fs|read_file',
    });
  });

  it('rejects, rather than throwing, when the arguments cannot be sent', async () => {
    installHandler(() => {
      throw new DOMException('could not be cloned', 'DataCloneError');
    });
    await expect(invoke('cmd', { f: () => 1 })).rejects.toMatchObject({ code: 'failed', message: 'could not be cloned' });
  });

  it.each([
    ['no answer at all', undefined],
    ['a bare value', 'Quillmere'],
    ['channel counts that are not counts', { value: 1, channels: { 3: 'two' } }],
  ])('report %s from the shell as a failure', async (_, reply) => {
    installHandler(async () => reply);
    await expect(invoke('cmd')).rejects.toMatchObject({ code: 'failed', command: 'cmd' });
  });

  it('fail with "unavailable" outside the desktop shell, on either transport', async () => {
    await expect(invoke('plugin:app|name')).rejects.toMatchObject({ code: 'unavailable' });
    await expect(invoke('plugin:fs|write_file', { path: '/f' }, new Uint8Array(1))).rejects.toMatchObject({
      code: 'unavailable',
    });
  });
});

describe('isDesktopRuntime', () => {
  beforeEach(() => {
    delete host.__QUILLMERE__;
  });

  it.each([
    [undefined, false],
    [{ desktop: true }, true],
    [{ desktop: 'true' }, false],
    [{ desktop: 1 }, false],
    [{}, false],
  ])('reads the marker %j as %s', (marker, expected) => {
    if (marker !== undefined) host.__QUILLMERE__ = marker;
    expect(isDesktopRuntime()).toBe(expected);
  });
});
