// Holds on the editor's writes. While one is held (a split or a rewrite is
// writing the document itself), edits start no autosave and a flush waits:
// a write of the editor's text landing in the middle would undo it.

export interface WriteHold {
  release(): void;
}

export class WriteHolds {
  private count = 0;
  private waiting: (() => void)[] = [];
  private readonly onRelease: () => void;

  /** `onRelease` runs as each hold is released. */
  constructor(onRelease: () => void) {
    this.onRelease = onRelease;
  }

  get held(): boolean {
    return this.count > 0;
  }

  take(): WriteHold {
    this.count += 1;
    let released = false;
    return {
      release: () => {
        if (released) return;
        released = true;
        this.count -= 1;
        if (this.count === 0) for (const wake of this.waiting.splice(0)) wake();
        this.onRelease();
      },
    };
  }

  /** Resolves once no hold is left. */
  released(): Promise<void> {
    if (this.count === 0) return Promise.resolve();
    return new Promise((resolve) => this.waiting.push(resolve));
  }
}
