// The globals through which the page and the desktop shell meet. Reading
// them through globalThis (not `window`) keeps this module usable in the
// node test environment, where the tests install fakes of them.

// The shell's script message handler: postMessage answers with a promise.
export interface ScriptMessageHandler {
  postMessage(message: unknown): Promise<unknown>;
}

// What the shell calls in the page to deliver a channel message (installed
// by ipc.ts when the module loads). Events arrive this way too, on the
// channel each listener gave.
export interface IpcEntryPoints {
  readonly channel: (id: unknown, index: unknown, message: unknown) => void;
}

export interface ShellHost {
  __QUILLMERE__?: { readonly desktop?: unknown };
  __quillmereIpc?: IpcEntryPoints;
  webkit?: { messageHandlers?: { quillmere?: ScriptMessageHandler } };
}

export function shellHost(): ShellHost {
  return globalThis as unknown as ShellHost;
}

// True only inside the desktop shell, which injects the frozen marker object
// before any page script runs. A plain browser has no such object.
export function isDesktopRuntime(): boolean {
  return shellHost().__QUILLMERE__?.desktop === true;
}

export function messageHandler(): ScriptMessageHandler | undefined {
  return shellHost().webkit?.messageHandlers?.quillmere;
}
