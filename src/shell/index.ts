// The interface's one way to the desktop shell. Nothing outside this folder
// talks to IPC or spells a wire name.

export * as app from './app';
export * as appWindow from './appWindow';
export { Channel, type ChannelRef } from './channel';
export * as dialog from './dialog';
export { ShellError, type ShellErrorCode } from './errors';
export {
  type CloseRequestedEvent,
  type ShellEvent,
  type UnlistenFn,
  listen,
  onCloseRequested,
  unlisten,
} from './events';
export * as fs from './fs';
export { isDesktopRuntime } from './host';
export { type InvokeArgs, type Payload, invoke } from './ipc';
export * as log from './log';
export * as path from './path';
export * as typeset from './typeset';
