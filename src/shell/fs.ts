// Files on the author's machine. Every path goes through the shell's
// file-system scope; a refused path fails with the code 'forbidden-path'.
// Writes replace the target only once the new content is safely on disk.

import { expectBoolean, expectBytes, expectListOf, expectString } from './answers';
import { invoke, invokeBinary } from './ipc';

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export interface RecursiveOption {
  // Create missing parents (mkdir) or remove a folder with its contents (remove).
  recursive?: boolean | undefined;
}

export async function exists(path: string): Promise<boolean> {
  return expectBoolean('plugin:fs|exists', await invoke('plugin:fs|exists', { path }));
}

export interface MkdirOptions extends RecursiveOption {
  // Permission bits of the new folder, less the umask (0o700: only its user).
  mode?: number | undefined;
}

export async function mkdir(path: string, options: MkdirOptions = {}): Promise<void> {
  await invoke('plugin:fs|mkdir', { path, recursive: options.recursive, mode: options.mode });
}

export async function readDir(path: string): Promise<DirEntry[]> {
  const value = await invoke('plugin:fs|read_dir', { path });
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

export async function readFile(path: string): Promise<Uint8Array> {
  return expectBytes('plugin:fs|read_file', await invokeBinary('plugin:fs|read_file', { path }));
}

export async function readTextFile(path: string): Promise<string> {
  return expectString('plugin:fs|read_text_file', await invoke('plugin:fs|read_text_file', { path }));
}

// The bytes travel as binary data, not as text.
export async function writeFile(path: string, data: Uint8Array): Promise<void> {
  await invoke('plugin:fs|write_file', { path }, data);
}

export async function writeTextFile(path: string, contents: string): Promise<void> {
  await invoke('plugin:fs|write_text_file', { path, contents });
}

export async function remove(path: string, options: RecursiveOption = {}): Promise<void> {
  await invoke('plugin:fs|remove', { path, recursive: options.recursive });
}
