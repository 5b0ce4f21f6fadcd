// Events the shell pushes to the page by name, outside any listener channel.
// Page code subscribes through `listen` (events.ts); this module only keeps
// the name → handlers table so the IPC entry point and `listen` share it
// without importing each other.

type Handler = (payload: unknown) => void;

const handlers = new Map<string, Set<Handler>>();

export function addEventHandler(name: string, handler: Handler): () => void {
  let set = handlers.get(name);
  if (!set) {
    set = new Set();
    handlers.set(name, set);
  }
  set.add(handler);
  return () => {
    set.delete(handler);
    if (set.size === 0) handlers.delete(name);
  };
}

export function receiveEvent(name: unknown, payload: unknown): void {
  if (typeof name !== 'string') return;
  for (const handler of [...(handlers.get(name) ?? [])]) handler(payload);
}
