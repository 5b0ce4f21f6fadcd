// Folders the shell knows and path joining by the platform's rules.

import { expectString } from './answers';
import { invoke } from './ipc';

export type BaseDirectory =
  // The folder that holds the program's resources (resources/print…).
  | 'resource'
  // The system's temporary folder.
  | 'temp'
  | 'log'
  | 'appConfig'
  | 'appData'
  | 'appLocalData'
  | 'appCache'
  | 'home';

export async function resolveDirectory(directory: BaseDirectory): Promise<string> {
  return expectString('plugin:path|resolve_directory', await invoke('plugin:path|resolve_directory', { directory }));
}

export async function join(...paths: string[]): Promise<string> {
  return expectString('plugin:path|join', await invoke('plugin:path|join', { paths }));
}
