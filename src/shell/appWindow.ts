// The program's one window.

import { expectBoolean } from './answers';
import { invoke } from './ipc';

export async function isFullscreen(): Promise<boolean> {
  return expectBoolean('plugin:window|is_fullscreen', await invoke('plugin:window|is_fullscreen'));
}

export async function setFullscreen(value: boolean): Promise<void> {
  await invoke('plugin:window|set_fullscreen', { value });
}

// Closes the window at once, without a close request; the program ends with it.
export async function destroy(): Promise<void> {
  await invoke('plugin:window|destroy');
}
