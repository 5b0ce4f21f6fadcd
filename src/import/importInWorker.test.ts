import { afterEach, describe, expect, it, vi } from 'vitest';

import { importInWorker, WORKER_FAILED } from './importInWorker';

// A Worker that dies as a reader overwhelmed by a crafted file does.
class DyingWorker {
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  terminated = false;
  private readonly message: string;
  constructor(message: string) {
    this.message = message;
  }
  postMessage(): void {
    queueMicrotask(() => this.onerror?.({ message: this.message, preventDefault: () => undefined } as ErrorEvent));
  }
  terminate(): void {
    this.terminated = true;
  }
}

describe('importInWorker', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it.each(['Uncaught RangeError: Maximum call stack size exceeded', ''])(
    'a reader that dies with %j ends with the import’s own sentence',
    async (message) => {
      const workers: DyingWorker[] = [];
      vi.stubGlobal(
        'Worker',
        class extends DyingWorker {
          constructor() {
            super(message);
            workers.push(this);
          }
        },
      );
      await expect(importInWorker('markdown', new TextEncoder().encode('# One'))).rejects.toThrow(new Error(WORKER_FAILED));
      expect(workers.map((w) => w.terminated)).toEqual([true]);
    },
  );
});
