// A stand-in for the desktop shell in unit tests: installs the marker object
// and a message handler that answers the way the real shell does (the
// { value, channels } envelope, rejections as Errors carrying the text), and
// records every call. Commands are plain functions of (args, call); throw a
// string or an Error to reject.

import type { ChannelRef } from './channel';
import type { ShellHost } from './host';

export interface FakeCall {
  cmd: string;
  args: Record<string, unknown>;
  payload: ArrayBuffer | undefined;
}

export interface FakeContext {
  // Sends a message on a channel given among the arguments; it is counted in
  // the answer's channels, as the real shell does.
  send(ref: unknown, message: unknown): void;
}

export type FakeCommand = (args: Record<string, unknown>, context: FakeContext) => unknown;

export interface FakeShell {
  readonly calls: FakeCall[];
  // The calls of one command, in order.
  callsOf(cmd: string): FakeCall[];
  // Pushes a channel message outside any call (events, late messages).
  sendOnChannel(id: number, message: unknown): void;
  uninstall(): void;
}

export function installFakeShell(commands: Record<string, FakeCommand>): FakeShell {
  const host = globalThis as unknown as ShellHost;
  const calls: FakeCall[] = [];
  const nextIndex = new Map<number, number>();

  function sendOnChannel(id: number, message: unknown): void {
    const index = nextIndex.get(id) ?? 0;
    nextIndex.set(id, index + 1);
    host.__quillmereIpc?.channel(id, index, structuredClone(message));
  }

  async function postMessage(raw: unknown): Promise<unknown> {
    // What crosses to the native side is a structured clone, as in WebKit.
    const request = structuredClone(raw) as { cmd: string; args: Record<string, unknown>; payload?: ArrayBuffer };
    calls.push({ cmd: request.cmd, args: request.args, payload: request.payload });
    const command = commands[request.cmd];
    if (!command) throw new Error(`Command ${request.cmd} not found`);
    const sent = new Map<number, number>();
    const context: FakeContext = {
      send(ref, message) {
        const id = (ref as ChannelRef).__channel;
        sendOnChannel(id, message);
        sent.set(id, nextIndex.get(id) ?? 0);
      },
    };
    try {
      const value: unknown = await command(request.args, context);
      return { value: value ?? null, channels: Object.fromEntries(sent) };
    } catch (reason) {
      throw reason instanceof Error ? reason : new Error(String(reason));
    }
  }

  host.__QUILLMERE__ = Object.freeze({ desktop: true });
  host.webkit = { messageHandlers: { quillmere: { postMessage } } };
  return {
    calls,
    callsOf: (cmd) => calls.filter((call) => call.cmd === cmd),
    sendOnChannel,
    uninstall() {
      delete host.__QUILLMERE__;
      delete host.webkit;
    },
  };
}
