// A stand-in for the desktop shell in unit tests. It installs the marker
// object, the script message handler and the binary transport (by replacing
// fetch for the IPC path), answers the way the real shell does, and records
// every call. Commands are plain functions of (args, context); throw a
// string or an Error to reject.
//
// Like the real web view, script messages and their answers cross as plain
// data: bytes sent or answered that way arrive as ordinary objects, so a
// caller that uses the wrong transport for bytes fails here too.

import type { ChannelRef } from './channel';
import type { ShellHost } from './host';
import { BINARY_IPC_PATH } from './ipc';

export interface FakeCall {
  cmd: string;
  args: Record<string, unknown>;
  // The bytes sent over the binary transport, if any.
  payload: Uint8Array | undefined;
  transport: 'message' | 'binary';
}

export interface FakeContext {
  // Sends a message on a channel given among the arguments; it is counted in
  // the answer, as the real shell does.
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

// What survives the web view's cloning of a script message or answer.
const asPlainData = (value: unknown): unknown =>
  value === undefined ? undefined : (JSON.parse(JSON.stringify(value)) as unknown);

export function installFakeShell(commands: Record<string, FakeCommand>): FakeShell {
  const host = globalThis as unknown as ShellHost;
  const calls: FakeCall[] = [];
  const nextIndex = new Map<number, number>();
  const realFetch = globalThis.fetch;

  function sendOnChannel(id: number, message: unknown): void {
    const index = nextIndex.get(id) ?? 0;
    nextIndex.set(id, index + 1);
    host.__quillmereIpc?.channel(id, index, asPlainData(message));
  }

  // Runs one command; resolves to its value and channel counts, or rejects
  // with an Error carrying the command's text.
  async function run(call: FakeCall): Promise<{ value: unknown; channels: Record<string, number> }> {
    calls.push(call);
    const command = commands[call.cmd];
    if (!command) throw new Error(`Command ${call.cmd} not found`);
    const sent = new Map<number, number>();
    const context: FakeContext = {
      send(ref, message) {
        const id = (ref as ChannelRef).__channel;
        sendOnChannel(id, message);
        sent.set(id, nextIndex.get(id) ?? 0);
      },
    };
    try {
      const value: unknown = await command(call.args, context);
      return { value: value ?? null, channels: Object.fromEntries(sent) };
    } catch (reason) {
      throw reason instanceof Error ? reason : new Error(String(reason));
    }
  }

  async function postMessage(raw: unknown): Promise<unknown> {
    const request = asPlainData(raw) as { cmd: string; args: Record<string, unknown> };
    const answer = await run({ cmd: request.cmd, args: request.args, payload: undefined, transport: 'message' });
    return asPlainData(answer);
  }

  async function binaryRequest(init: RequestInit | undefined): Promise<Response> {
    const header = new Headers(init?.headers).get('Quillmere-Invoke') ?? '';
    const invocation = JSON.parse(decodeURIComponent(header)) as {
      cmd: string;
      args: Record<string, unknown>;
      payload?: boolean;
    };
    const body = init?.body instanceof ArrayBuffer ? new Uint8Array(init.body) : undefined;
    const call: FakeCall = {
      cmd: invocation.cmd,
      args: invocation.args,
      payload: invocation.payload === true ? body : undefined,
      transport: 'binary',
    };
    try {
      const { value, channels } = await run(call);
      const headers = { 'Quillmere-Channels': JSON.stringify(channels) };
      if (value instanceof ArrayBuffer || value instanceof Uint8Array) {
        const bytes = value instanceof Uint8Array ? value.slice().buffer : value;
        return new Response(bytes, { headers: { ...headers, 'Content-Type': 'application/octet-stream' } });
      }
      return new Response(JSON.stringify(value), { headers: { ...headers, 'Content-Type': 'application/json' } });
    } catch (reason) {
      return new Response((reason as Error).message, {
        status: 500,
        headers: { 'Content-Type': 'text/plain; charset=utf-8' },
      });
    }
  }

  host.__QUILLMERE__ = Object.freeze({ desktop: true });
  host.webkit = { messageHandlers: { quillmere: { postMessage } } };
  globalThis.fetch = (input, init) =>
    input === BINARY_IPC_PATH ? binaryRequest(init) : realFetch(input, init);
  return {
    calls,
    callsOf: (cmd) => calls.filter((call) => call.cmd === cmd),
    sendOnChannel,
    uninstall() {
      delete host.__QUILLMERE__;
      delete host.webkit;
      globalThis.fetch = realFetch;
    },
  };
}
