// invoke: one IPC call to the desktop shell.
//
// Request: postMessage({ cmd, args, payload? }) on the shell's message
// handler, which answers with a promise. Channels among the arguments travel
// as { __channel: id }; binary data as an ArrayBuffer, never as text.
//
// Answer: { value, channels }, where channels maps a channel id to the number
// of messages the shell sent on it before answering. Those messages may still
// be on their way, so the caller's promise resolves with `value` only once
// every one of them has reached its listener. A rejection carries the
// command's error text, which becomes a ShellError with exactly that message.

import { Channel, channelDelivered, receiveChannelMessage } from './channel';
import { ShellError, UNAVAILABLE_MESSAGE, shellErrorFrom } from './errors';
import { receiveEvent } from './eventSink';
import { type IpcEntryPoints, messageHandler, shellHost } from './host';

export type InvokeArgs = Readonly<Record<string, unknown>>;
export type Payload = ArrayBuffer | Uint8Array;

interface Request {
  cmd: string;
  args: unknown;
  payload?: ArrayBuffer;
}

export async function invoke<T = unknown>(
  cmd: string,
  args: InvokeArgs = {},
  payload?: Payload,
): Promise<T> {
  const handler = messageHandler();
  if (!handler) throw new ShellError('unavailable', cmd, UNAVAILABLE_MESSAGE);
  const request: Request = { cmd, args: toWire(args) };
  if (payload !== undefined) request.payload = exactBuffer(payload);
  let reply: unknown;
  try {
    reply = await handler.postMessage(request);
  } catch (reason) {
    throw shellErrorFrom(cmd, reason);
  }
  const { value, channels } = readReply(cmd, reply);
  await Promise.all(channels.map(([id, count]) => channelDelivered(id, count)));
  return value as T;
}

// Arguments as JSON would carry them (absent members dropped, undefined in an
// array as null), with each Channel replaced by its wire handle. Binary data
// is left as it is: the message handler clones it as bytes.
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

// The bytes of a view exactly: cloning a view of part of a larger buffer would
// otherwise send the whole buffer.
function exactBuffer(payload: Payload): ArrayBuffer {
  if (payload instanceof ArrayBuffer) return payload;
  const { buffer, byteOffset, byteLength } = payload;
  if (buffer instanceof ArrayBuffer && byteOffset === 0 && byteLength === buffer.byteLength) return buffer;
  return payload.slice().buffer;
}

function readReply(cmd: string, reply: unknown): { value: unknown; channels: [number, number][] } {
  if (typeof reply !== 'object' || reply === null) throw malformed(cmd);
  const { value, channels } = reply as { value?: unknown; channels?: unknown };
  const counts: [number, number][] = [];
  if (channels !== undefined && channels !== null) {
    if (typeof channels !== 'object') throw malformed(cmd);
    for (const [key, count] of Object.entries(channels)) {
      const id = Number(key);
      if (!Number.isSafeInteger(id) || !Number.isSafeInteger(count) || (count as number) < 0) throw malformed(cmd);
      counts.push([id, count as number]);
    }
  }
  return { value: value ?? null, channels: counts };
}

function malformed(cmd: string): ShellError {
  return new ShellError('failed', cmd, `The desktop shell sent a malformed answer to ${cmd}`);
}

// The shell reaches the page through these two functions. They are
// (re)installed whenever this module is evaluated, so a module reloaded in
// development still receives its own channels.
const entryPoints: IpcEntryPoints = Object.freeze({
  channel: receiveChannelMessage,
  event: receiveEvent,
});
Object.defineProperty(shellHost(), '__quillmereIpc', {
  value: entryPoints,
  writable: false,
  enumerable: false,
  configurable: true,
});
