// Files on the author's machine. Every path goes through the shell's
// file-system scope; a refused path fails with the code 'forbidden-path'.
// Writes replace the target only once the new content is safely on disk,
// and replace a symbolic link at the path rather than write through it.
//
// `within` names the folder a path lies in (a project folder someone else
// may have made): no name below that folder is followed if it is a symbolic
// link, so a link there reads as missing and is never written through.

import { expectBoolean, expectBytes, expectListOf, expectString } from './answers';
import { invoke, invokeBinary } from './ipc';

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export interface WithinOption {
  within?: string | undefined;
}

export interface RecursiveOption extends WithinOption {
  // Create missing parents (mkdir) or remove a folder with its contents (remove).
  recursive?: boolean | undefined;
}

export async function exists(path: string, options: WithinOption = {}): Promise<boolean> {
  return expectBoolean('plugin:fs|exists', await invoke('plugin:fs|exists', { path, within: options.within }));
}

export interface MkdirOptions extends RecursiveOption {
  // Permission bits of the new folder, less the umask (0o700: only its user).
  mode?: number | undefined;
}

export async function mkdir(path: string, options: MkdirOptions = {}): Promise<void> {
  await invoke('plugin:fs|mkdir', { path, recursive: options.recursive, mode: options.mode, within: options.within });
}

export async function readDir(path: string, options: WithinOption = {}): Promise<DirEntry[]> {
  const value = await invoke('plugin:fs|read_dir', { path, within: options.within });
  return expectListOf('plugin:fs|read_dir', value, isDirEntry, 'folder entries');
}

function isDirEntry(value: unknown): value is DirEntry {
  if (typeof value !== 'object' || value === null) return false;
  const entry = value as Record<string, unknown>;
  return (
    typeof entry.name === 'string' &&
    typeof entry.isDirectory === 'boolean' &&
    typeof entry.isFile === 'boolean' &&
    typeof entry.isSymlink === 'boolean'
  );
}

export interface ReadFileOptions extends WithinOption {
  // The most bytes the caller takes: a larger file is refused by its size,
  // before any of it is read, with the code 'too-large'.
  maxBytes?: number | undefined;
}

// Inside `within` only a regular file is read (a pipe, socket or device is
// refused at once, never waited on).
export async function readFile(path: string, options: ReadFileOptions = {}): Promise<Uint8Array> {
  const args = { path, within: options.within, maxBytes: options.maxBytes };
  return expectBytes('plugin:fs|read_file', await invokeBinary('plugin:fs|read_file', args));
}

export async function readTextFile(path: string, options: ReadFileOptions = {}): Promise<string> {
  const args = { path, within: options.within, maxBytes: options.maxBytes };
  return expectString('plugin:fs|read_text_file', await invoke('plugin:fs|read_text_file', args));
}

// The bytes travel as binary data, not as text.
export async function writeFile(path: string, data: Uint8Array, options: WithinOption = {}): Promise<void> {
  await invoke('plugin:fs|write_file', { path, within: options.within }, data);
}

export async function writeTextFile(path: string, contents: string, options: WithinOption = {}): Promise<void> {
  await invoke('plugin:fs|write_text_file', { path, contents, within: options.within });
}

// `recursive` removes only the program's own print folders and a project's `images` and `backups`.
export async function remove(path: string, options: RecursiveOption = {}): Promise<void> {
  await invoke('plugin:fs|remove', { path, recursive: options.recursive, within: options.within });
}
