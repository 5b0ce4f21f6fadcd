// A stand-in for the shell module in tests: files and folders kept in
// memory, dialogs that answer what the test queued, and a log that records.
// Tests replace the module with it:
//
//   vi.mock('../../shell', async () => (await import('./memoryShell')).shellModule);
//
// Paths use "/"; a file's parent folder must exist before it is written, as
// on disk, so a caller that forgets to create a folder fails here too. As
// in the shell, a call naming `within` (the project folder the path lies in)
// finds that folder as it stands and never makes it: a folder that has gone
// fails the call, and `exists` answers false.

import { ShellError } from '../../shell/errors';
import type { DirEntry, ReadFileOptions, RecursiveOption, WithinOption } from '../../shell/fs';

export interface ShellCall {
  op: string;
  path: string;
}

export interface MemoryShell {
  desktop: boolean;
  readonly files: Map<string, Uint8Array>;
  /** Sizes of sparse files: the size the file has, whatever bytes it holds. */
  readonly sizes: Map<string, number>;
  readonly folders: Set<string>;
  /** Answers of the next open and save dialogs, in order; null is a cancel. */
  readonly openAnswers: (string | null)[];
  readonly saveAnswers: (string | null)[];
  readonly dialogOptions: unknown[];
  readonly logged: { level: string; message: string }[];
  readonly calls: ShellCall[];
  /** A message to fail the operation with, or undefined to let it run. */
  failWith: (op: string, path: string) => string | undefined;
  reset(): void;
  /** Makes the folder and those it lies in, as the author would have. */
  makeFolder(path: string): void;
  writeText(path: string, text: string): void;
  readText(path: string): string;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

function parentOf(path: string): string {
  const at = path.lastIndexOf('/');
  return at <= 0 ? '/' : path.slice(0, at);
}

export const memoryShell: MemoryShell = {
  desktop: true,
  files: new Map(),
  sizes: new Map(),
  folders: new Set(['/']),
  openAnswers: [],
  saveAnswers: [],
  dialogOptions: [],
  logged: [],
  calls: [],
  failWith: () => undefined,
  reset() {
    this.desktop = true;
    this.files.clear();
    this.sizes.clear();
    this.folders.clear();
    this.folders.add('/');
    this.openAnswers.length = 0;
    this.saveAnswers.length = 0;
    this.dialogOptions.length = 0;
    this.logged.length = 0;
    this.calls.length = 0;
    this.failWith = () => undefined;
  },
  makeFolder(path) {
    makeFolder(path);
  },
  writeText(path, text) {
    makeFolder(parentOf(path));
    this.files.set(path, encoder.encode(text));
  },
  readText(path) {
    const bytes = this.files.get(path);
    if (!bytes) throw new Error(`no file ${path}`);
    return decoder.decode(bytes);
  },
};

function makeFolder(path: string): void {
  for (let p = path; !memoryShell.folders.has(p); p = parentOf(p)) memoryShell.folders.add(p);
}

function enter(op: string, path: string, { within }: WithinOption = {}): void {
  memoryShell.calls.push({ op, path });
  if (!memoryShell.desktop) throw new Error('The desktop shell is not available in this browser');
  const failure = memoryShell.failWith(op, path);
  if (failure !== undefined) throw new Error(failure);
  if (within !== undefined && !memoryShell.folders.has(within)) throw new Error(`No such file or directory: ${path}`);
}

function needFolder(path: string): void {
  if (!memoryShell.folders.has(path)) throw new Error(`No such file or directory: ${path}`);
}

function fileOf(path: string): Uint8Array {
  const bytes = memoryShell.files.get(path);
  if (!bytes) throw new Error(`No such file or directory: ${path}`);
  return bytes;
}

/**
 * The file's bytes, or the shell's refusal of a file over the caller's limit
 * (by its size) or of a path that is no regular file (a folder here).
 */
function withinLimit(command: string, path: string, { maxBytes }: ReadFileOptions): Uint8Array {
  if (memoryShell.folders.has(path)) throw new ShellError('not-regular', `plugin:fs|${command}`, `${path}: not a regular file`);
  const bytes = fileOf(path);
  const size = memoryShell.sizes.get(path) ?? bytes.length;
  if (maxBytes !== undefined && size > maxBytes) {
    throw new ShellError('too-large', `plugin:fs|${command}`, `${path}: larger than ${String(maxBytes)} bytes`);
  }
  return bytes;
}

const fs = {
  exists(path: string, options: WithinOption = {}): Promise<boolean> {
    enter('exists', path);
    if (options.within !== undefined && !memoryShell.folders.has(options.within)) return Promise.resolve(false);
    return Promise.resolve(memoryShell.files.has(path) || memoryShell.folders.has(path));
  },
  mkdir(path: string, options: RecursiveOption = {}): Promise<void> {
    enter('mkdir', path, options);
    if (options.recursive !== true) needFolder(parentOf(path));
    makeFolder(path);
    return Promise.resolve();
  },
  readDir(path: string, options: WithinOption = {}): Promise<DirEntry[]> {
    enter('readDir', path, options);
    needFolder(path);
    const prefix = path.endsWith('/') ? path : `${path}/`;
    const entries: DirEntry[] = [];
    const direct = (p: string): string | undefined =>
      p.startsWith(prefix) && !p.slice(prefix.length).includes('/') ? p.slice(prefix.length) : undefined;
    for (const p of memoryShell.files.keys()) {
      const name = direct(p);
      if (name) entries.push({ name, isFile: true, isDirectory: false, isSymlink: false });
    }
    for (const p of memoryShell.folders) {
      const name = direct(p);
      if (name) entries.push({ name, isFile: false, isDirectory: true, isSymlink: false });
    }
    return Promise.resolve(entries);
  },
  readFile(path: string, options: ReadFileOptions = {}): Promise<Uint8Array> {
    enter('readFile', path, options);
    return Promise.resolve(withinLimit('read_file', path, options).slice());
  },
  readTextFile(path: string, options: ReadFileOptions = {}): Promise<string> {
    enter('readTextFile', path, options);
    return Promise.resolve(decoder.decode(withinLimit('read_text_file', path, options)));
  },
  writeFile(path: string, data: Uint8Array, options: WithinOption = {}): Promise<void> {
    enter('writeFile', path, options);
    needFolder(parentOf(path));
    memoryShell.files.set(path, data.slice());
    return Promise.resolve();
  },
  writeTextFile(path: string, contents: string, options: WithinOption = {}): Promise<void> {
    enter('writeTextFile', path, options);
    needFolder(parentOf(path));
    memoryShell.files.set(path, encoder.encode(contents));
    return Promise.resolve();
  },
  remove(path: string, options: RecursiveOption = {}): Promise<void> {
    enter('remove', path, options);
    fileOf(path);
    memoryShell.files.delete(path);
    return Promise.resolve();
  },
};

const dialog = {
  open(options: unknown = {}): Promise<string | null> {
    memoryShell.dialogOptions.push(options);
    return Promise.resolve(memoryShell.openAnswers.shift() ?? null);
  },
  save(options: unknown = {}): Promise<string | null> {
    memoryShell.dialogOptions.push(options);
    return Promise.resolve(memoryShell.saveAnswers.shift() ?? null);
  },
};

function logAt(level: string) {
  return (message: string): Promise<void> => {
    memoryShell.logged.push({ level, message });
    return Promise.resolve();
  };
}

const log = {
  info: logAt('info'),
  warn: logAt('warn'),
  error: logAt('error'),
};

export const shellModule = {
  ShellError,
  fs,
  dialog,
  log,
  isDesktopRuntime: (): boolean => memoryShell.desktop,
};
