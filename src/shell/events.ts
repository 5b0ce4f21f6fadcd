// Events from the shell. `listen` asks the shell to send every occurrence of
// an event on a channel of the page's own; the returned function stops it.

import { expectNumber } from './answers';
import { destroy } from './appWindow';
import { Channel, rethrowLater } from './channel';
import { invoke } from './ipc';

export interface ShellEvent<T = unknown> {
  readonly event: string;
  // The listener id the shell gave at `listen`.
  readonly id: number;
  readonly payload: T;
}

export type UnlistenFn = () => Promise<void>;

export async function listen<T = unknown>(
  event: string,
  handler: (event: ShellEvent<T>) => void,
): Promise<UnlistenFn> {
  const channel = new Channel<ShellEvent<T>>(handler);
  let eventId: number;
  try {
    eventId = expectNumber('plugin:event|listen', await invoke('plugin:event|listen', { event, handler: channel }));
  } catch (error) {
    channel.close();
    throw error;
  }
  let stopped = false;
  return async () => {
    if (stopped) return;
    stopped = true;
    channel.close();
    await unlisten(event, eventId);
  };
}

export async function unlisten(event: string, eventId: number): Promise<void> {
  await invoke('plugin:event|unlisten', { event, eventId });
}

// The shell's name for a request to close the window (the close button or
// the window manager). While anyone listens, the shell keeps the window open
// and leaves the decision to the page.
export const CLOSE_REQUESTED = 'close-requested';

export interface CloseRequestedEvent {
  // Keeps the window open; the page closes it later with `destroy` if it
  // still wants to.
  preventDefault(): void;
  readonly defaultPrevented: boolean;
}

class CloseRequest implements CloseRequestedEvent {
  defaultPrevented = false;
  preventDefault(): void {
    this.defaultPrevented = true;
  }
}

// Calls `handler` on each close request and then closes the window, unless
// the handler prevented it. A handler that fails leaves the window open
// (closing could lose work the handler was about to protect); its error, like
// a failure to close, is rethrown for the page's error reporting.
export function onCloseRequested(
  handler: (event: CloseRequestedEvent) => void | Promise<void>,
): Promise<UnlistenFn> {
  return listen(CLOSE_REQUESTED, () => {
    const request = new CloseRequest();
    (async () => {
      await handler(request);
      if (!request.defaultPrevented) await destroy();
    })().catch(rethrowLater);
  });
}
