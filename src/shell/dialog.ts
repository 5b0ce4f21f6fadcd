// Native open, save and message dialogs. A cancelled dialog answers null.

import { expectListOf, expectString, expectStringOrNull, isString } from './answers';
import { invoke } from './ipc';

export interface DialogFilter {
  name: string;
  // Without the dot; matched without regard to letter case.
  extensions: string[];
}

interface OpenOptionsBase {
  title?: string | undefined;
  defaultPath?: string | undefined;
  // Choose folders instead of files.
  directory?: boolean | undefined;
  filters?: DialogFilter[] | undefined;
}

export interface OpenOptions extends OpenOptionsBase {
  multiple?: false | undefined;
}

export interface OpenManyOptions extends OpenOptionsBase {
  multiple: true;
}

export interface SaveOptions {
  title?: string | undefined;
  defaultPath?: string | undefined;
  filters?: DialogFilter[] | undefined;
}

export type MessageKind = 'info' | 'warning' | 'error';

export interface MessageOptions {
  title?: string | undefined;
  kind?: MessageKind | undefined;
}

export function open(options?: OpenOptions): Promise<string | null>;
export function open(options: OpenManyOptions): Promise<string[] | null>;
export async function open(options: OpenOptions | OpenManyOptions = {}): Promise<string | string[] | null> {
  const cmd = 'plugin:dialog|open';
  const value = await invoke(cmd, { ...options });
  if (value === null) return null;
  if (options.multiple === true) return expectListOf(cmd, value, isString, 'a list of paths');
  return expectString(cmd, value);
}

export async function save(options: SaveOptions = {}): Promise<string | null> {
  return expectStringOrNull('plugin:dialog|save', await invoke('plugin:dialog|save', { ...options }));
}

export async function message(text: string, options: MessageOptions = {}): Promise<void> {
  await invoke('plugin:dialog|message', { ...options, message: text });
}
