import { afterEach, describe, expect, it, vi } from 'vitest';

import type { ChannelRef } from './channel';
import { listen, onCloseRequested } from './events';
import { type FakeShell, installFakeShell } from './fakeShell';

let shell: FakeShell | undefined;

afterEach(() => {
  shell?.uninstall();
  shell = undefined;
  vi.useRealTimers();
});

// A shell that remembers each listener's channel, so the test can emit.
function shellWithEvents() {
  const listeners = new Map<number, { event: string; channel: number }>();
  let lastId = 0;
  const fake = installFakeShell({
    'plugin:event|listen': (args) => {
      lastId += 1;
      listeners.set(lastId, { event: args.event as string, channel: (args.handler as ChannelRef).__channel });
      return lastId;
    },
    'plugin:event|unlisten': (args) => {
      listeners.delete(args.eventId as number);
      return null;
    },
    'plugin:window|destroy': () => null,
  });
  shell = fake;
  const emit = (event: string, payload: unknown = null) => {
    for (const [id, listener] of listeners) {
      if (listener.event === event) fake.sendOnChannel(listener.channel, { event, id, payload });
    }
  };
  return { fake, emit, listeners };
}

const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

describe('listen', () => {
  it('hands each occurrence to the handler until unlistened, and unlistens once', async () => {
    const { fake, emit, listeners } = shellWithEvents();
    const seen: unknown[] = [];
    const stop = await listen<string>('saved', (event) => seen.push(event));

    emit('saved', 'a');
    emit('other', 'x');
    emit('saved', 'b');
    await stop();
    await stop();
    emit('saved', 'c');

    expect(seen).toEqual([
      { event: 'saved', id: 1, payload: 'a' },
      { event: 'saved', id: 1, payload: 'b' },
    ]);
    expect(fake.callsOf('plugin:event|unlisten').map((call) => call.args)).toEqual([{ event: 'saved', eventId: 1 }]);
    expect(listeners.size).toBe(0);
  });

  it('passes on a refused listen with its text', async () => {
    shell = installFakeShell({});
    await expect(listen('saved', () => undefined)).rejects.toMatchObject({
      code: 'not-found',
      message: 'Command plugin:event|listen not found',
    });
  });
});

describe('onCloseRequested', () => {
  it.each([
    ['does nothing', () => undefined, 1],
    ['prevents the close', (event: { preventDefault(): void }) => { event.preventDefault(); }, 0],
    [
      'prevents it after waiting',
      async (event: { preventDefault(): void }) => {
        await settle();
        event.preventDefault();
      },
      0,
    ],
  ])('closes the window only when the handler allows it: a handler that %s', async (_, handler, destroys) => {
    const { fake, emit } = shellWithEvents();
    await onCloseRequested(handler);

    emit('close-requested');
    await settle();
    await settle();

    expect(fake.callsOf('plugin:window|destroy')).toHaveLength(destroys);
  });

  it('keeps the window open when the handler fails, and rethrows its error', async () => {
    const { fake, emit } = shellWithEvents();
    await onCloseRequested(() => Promise.reject(new Error('could not check for unsaved work')));
    vi.useFakeTimers({ toFake: ['setTimeout'] });

    emit('close-requested');
    await Promise.resolve();
    await Promise.resolve();

    expect(() => vi.runAllTimers()).toThrow('could not check for unsaved work');
    expect(fake.callsOf('plugin:window|destroy')).toHaveLength(0);
  });
});
