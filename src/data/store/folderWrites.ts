// Writes to project folders run one at a time. A write asked for while one
// runs waits its turn; requests for the same project and folder that arrive
// while one is already waiting share it, since it reads the database when it
// starts and so covers them all. Two writes therefore never interleave their
// backup copy and project file.

interface Queued<T> {
  key: string;
  result: Promise<T>;
}

let tail: Promise<unknown> = Promise.resolve();
let waiting: Queued<unknown> | undefined;

export function queueFolderWrite<T>(key: string, write: () => Promise<T>): Promise<T> {
  if (waiting?.key === key) return waiting.result as Promise<T>;
  const queued: Queued<T> = {
    key,
    result: tail.then(
      () => start(),
      () => start(),
    ),
  };
  function start(): Promise<T> {
    if (waiting === queued) waiting = undefined;
    return write();
  }
  waiting = queued;
  tail = queued.result;
  return queued.result;
}
