// Failures of IPC calls. The message is always the text the shell sent,
// unchanged, because callers show it to the author and tests compare it;
// the code lets callers branch without parsing that text themselves.

export type ShellErrorCode =
  // "Command {name} not found": no such command, or a plug-in that is not registered.
  | 'not-found'
  // "Command {name} not allowed by ACL": outside the permission set.
  | 'not-allowed'
  // "forbidden path: {path}": the file-system scope refused a path.
  | 'forbidden-path'
  // "Command {name} is not supported": allowed, but the shell does not implement it.
  | 'unsupported'
  // "{path}: larger than {n} bytes": a read refused by the caller's byte limit.
  | 'too-large'
  // "{path}: not a regular file": a read refused because a folder, named pipe or device stands there.
  | 'not-regular'
  // No desktop shell (a plain browser), so there is nobody to answer.
  | 'unavailable'
  // Anything else: the command ran and failed, with its own message.
  | 'failed';

export class ShellError extends Error {
  readonly code: ShellErrorCode;
  // The wire name of the command that failed.
  readonly command: string;

  constructor(code: ShellErrorCode, command: string, message: string) {
    super(message);
    this.name = 'ShellError';
    this.code = code;
    this.command = command;
  }
}

export const UNAVAILABLE_MESSAGE = 'The desktop shell is not available in this browser';

const CODE_PATTERNS: readonly (readonly [RegExp, ShellErrorCode])[] = [
  [/^forbidden path: /, 'forbidden-path'],
  [/^Command .+ not allowed by ACL$/s, 'not-allowed'],
  [/^Command .+ is not supported$/s, 'unsupported'],
  [/^Command .+ not found$/s, 'not-found'],
  [/: larger than \d+ bytes$/, 'too-large'],
  [/: not a regular file$/, 'not-regular'],
];

export function errorCodeOf(message: string): ShellErrorCode {
  for (const [pattern, code] of CODE_PATTERNS) {
    if (pattern.test(message)) return code;
  }
  return 'failed';
}

// WebKit rejects a script message with an Error whose message is the text the
// shell gave; a plain string or any other value is taken as it comes, so the
// text is never lost whatever form the rejection takes.
export function messageOf(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  if (typeof reason === 'object' && reason !== null && 'message' in reason) {
    const { message } = reason;
    if (typeof message === 'string') return message;
  }
  return String(reason);
}

export function shellErrorFrom(command: string, reason: unknown): ShellError {
  if (reason instanceof ShellError) return reason;
  const message = messageOf(reason);
  return new ShellError(errorCodeOf(message), command, message);
}
