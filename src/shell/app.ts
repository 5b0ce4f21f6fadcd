// The program's identity, as the shell was built with it.

import { expectString } from './answers';
import { invoke } from './ipc';

export async function getName(): Promise<string> {
  return expectString('plugin:app|name', await invoke('plugin:app|name'));
}

export async function getVersion(): Promise<string> {
  return expectString('plugin:app|version', await invoke('plugin:app|version'));
}
