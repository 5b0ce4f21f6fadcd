// invoke: one IPC call to the desktop shell, over one of two transports.
//
// Script messages carry JSON: postMessage({ cmd, args }) on the shell's
// message handler answers with a promise. The web view clones messages and
// answers as plain data, which turns binary data into ordinary objects, so
// calls that send or receive bytes go the second way instead.
//
// The binary transport is a POST to BINARY_IPC_PATH on the page's own
// origin: the invocation { cmd, args, payload?: true } travels percent-encoded
// in the Quillmere-Invoke header and the payload, if any, as the body. The
// shell answers 200 with the value (raw bytes as application/octet-stream,
// anything else as JSON) or another status with the rejection's text as the
// body.
//
// Either way the answer names, per channel, how many messages the shell sent
// on it before answering (the `channels` member, or the Quillmere-Channels
// header). Those messages may still be on their way, so the caller's promise
// resolves only once every one of them has reached its listener. Channels
// among the arguments travel as { __channel: id }. A rejection becomes a
// ShellError whose message is exactly the shell's text.

import { Channel, channelDelivered, receiveChannelMessage } from './channel';
import { ShellError, UNAVAILABLE_MESSAGE, messageOf, shellErrorFrom } from './errors';
import { type IpcEntryPoints, messageHandler, shellHost } from './host';

export const BINARY_IPC_PATH = '/__quillmere__/ipc';

export type InvokeArgs = Readonly<Record<string, unknown>>;
export type Payload = ArrayBuffer | Uint8Array;

interface Answer {
  value: unknown;
  channels: [number, number][];
}

// Sends `payload`, when given, as raw bytes over the binary transport.
export async function invoke<T = unknown>(cmd: string, args: InvokeArgs = {}, payload?: Payload): Promise<T> {
  if (payload !== undefined) return invokeBinary<T>(cmd, args, payload);
  const handler = messageHandler();
  if (!handler) throw new ShellError('unavailable', cmd, UNAVAILABLE_MESSAGE);
  let reply: unknown;
  try {
    reply = await handler.postMessage({ cmd, args: toWire(args) });
  } catch (reason) {
    throw shellErrorFrom(cmd, reason);
  }
  if (typeof reply !== 'object' || reply === null) throw malformed(cmd);
  const { value, channels } = reply as { value?: unknown; channels?: unknown };
  return settle<T>({ value: value ?? null, channels: channelCounts(cmd, channels) });
}

// For calls whose answer is bytes (an ArrayBuffer then) or that send bytes.
export async function invokeBinary<T = unknown>(cmd: string, args: InvokeArgs = {}, payload?: Payload): Promise<T> {
  if (!messageHandler()) throw new ShellError('unavailable', cmd, UNAVAILABLE_MESSAGE);
  const invocation = payload === undefined ? { cmd, args: toWire(args) } : { cmd, args: toWire(args), payload: true };
  let response: Response;
  try {
    response = await fetch(BINARY_IPC_PATH, {
      method: 'POST',
      headers: { 'Quillmere-Invoke': encodeURIComponent(JSON.stringify(invocation)) },
      body: payload === undefined ? null : exactBuffer(payload),
    });
  } catch (reason) {
    throw new ShellError('failed', cmd, messageOf(reason));
  }
  if (!response.ok) throw shellErrorFrom(cmd, await response.text());
  const channels = channelCounts(cmd, parseJson(cmd, response.headers.get('Quillmere-Channels') ?? '{}'));
  const type = response.headers.get('Content-Type') ?? '';
  const value = type.startsWith('application/octet-stream')
    ? await response.arrayBuffer()
    : parseJson(cmd, await response.text());
  return settle<T>({ value, channels });
}

async function settle<T>({ value, channels }: Answer): Promise<T> {
  await Promise.all(channels.map(([id, count]) => channelDelivered(id, count)));
  return value as T;
}

function parseJson(cmd: string, text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    throw malformed(cmd);
  }
}

// Arguments as JSON would carry them (absent members dropped, undefined in an
// array as null), with each Channel replaced by its wire handle. Bytes never
// travel among the arguments, only as the payload.
function toWire(value: unknown): unknown {
  if (value instanceof Channel) return value.toJSON();
  if (Array.isArray(value)) return value.map((item: unknown) => (item === undefined ? null : toWire(item)));
  if (isPlainObject(value)) {
    const out: Record<string, unknown> = {};
    for (const [key, member] of Object.entries(value)) {
      if (member !== undefined) out[key] = toWire(member);
    }
    return out;
  }
  return value;
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (typeof value !== 'object' || value === null) return false;
  const proto: unknown = Object.getPrototypeOf(value);
  return proto === Object.prototype || proto === null;
}

// The bytes of a view exactly: a view of part of a larger buffer must not
// send the whole buffer.
function exactBuffer(payload: Payload): ArrayBuffer {
  if (payload instanceof ArrayBuffer) return payload;
  const { buffer, byteOffset, byteLength } = payload;
  if (buffer instanceof ArrayBuffer && byteOffset === 0 && byteLength === buffer.byteLength) return buffer;
  return payload.slice().buffer;
}

function channelCounts(cmd: string, channels: unknown): [number, number][] {
  const counts: [number, number][] = [];
  if (channels === undefined || channels === null) return counts;
  if (typeof channels !== 'object') throw malformed(cmd);
  for (const [key, count] of Object.entries(channels)) {
    const id = Number(key);
    if (!Number.isSafeInteger(id) || !Number.isSafeInteger(count) || (count as number) < 0) throw malformed(cmd);
    counts.push([id, count as number]);
  }
  return counts;
}

function malformed(cmd: string): ShellError {
  return new ShellError('failed', cmd, `The desktop shell sent a malformed answer to ${cmd}`);
}

// The shell reaches the page through this entry point. It is (re)installed
// whenever this module is evaluated, so a module reloaded in development
// still receives its own channels.
const entryPoints: IpcEntryPoints = Object.freeze({ channel: receiveChannelMessage });
Object.defineProperty(shellHost(), '__quillmereIpc', {
  value: entryPoints,
  writable: false,
  enumerable: false,
  configurable: true,
});
