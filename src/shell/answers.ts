// Checks on what a command answered. A shell that answers in the wrong form
// is a bug on the native side; failing loudly here keeps it from turning into
// a wrong result (a missing file read as "exists", text read as bytes).

import { ShellError } from './errors';

export function unexpectedAnswer(cmd: string, what: string): ShellError {
  return new ShellError('failed', cmd, `The desktop shell answered ${cmd} with something other than ${what}`);
}

export function expectBoolean(cmd: string, value: unknown): boolean {
  if (typeof value !== 'boolean') throw unexpectedAnswer(cmd, 'a boolean');
  return value;
}

export function expectString(cmd: string, value: unknown): string {
  if (typeof value !== 'string') throw unexpectedAnswer(cmd, 'a text');
  return value;
}

export function expectNumber(cmd: string, value: unknown): number {
  if (typeof value !== 'number') throw unexpectedAnswer(cmd, 'a number');
  return value;
}

export function expectStringOrNull(cmd: string, value: unknown): string | null {
  if (value !== null && typeof value !== 'string') throw unexpectedAnswer(cmd, 'a text or nothing');
  return value;
}

export function expectListOf<T>(
  cmd: string,
  value: unknown,
  isItem: (item: unknown) => item is T,
  what: string,
): T[] {
  if (!Array.isArray(value) || !value.every(isItem)) throw unexpectedAnswer(cmd, what);
  return value;
}

export function isString(value: unknown): value is string {
  return typeof value === 'string';
}

// Bytes arrive as an ArrayBuffer; a typed array is accepted too.
export function expectBytes(cmd: string, value: unknown): Uint8Array {
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  throw unexpectedAnswer(cmd, 'bytes');
}
