// Records in the program's log file. Records below info are dropped by the
// shell, so trace and debug cost a call but leave no line.

import { invoke } from './ipc';

export type LogLevel = 'trace' | 'debug' | 'info' | 'warn' | 'error';

// The shell's numbering of the levels.
const LEVEL_NUMBERS: Readonly<Record<LogLevel, number>> = {
  trace: 1,
  debug: 2,
  info: 3,
  warn: 4,
  error: 5,
};

// `location` names where in the interface the record comes from; the line's
// target then reads "webview:" followed by it.
export async function log(level: LogLevel, message: string, location?: string): Promise<void> {
  await invoke('plugin:log|log', { level: LEVEL_NUMBERS[level], message, location });
}

export const trace = (message: string, location?: string): Promise<void> => log('trace', message, location);
export const debug = (message: string, location?: string): Promise<void> => log('debug', message, location);
export const info = (message: string, location?: string): Promise<void> => log('info', message, location);
export const warn = (message: string, location?: string): Promise<void> => log('warn', message, location);
export const error = (message: string, location?: string): Promise<void> => log('error', message, location);
