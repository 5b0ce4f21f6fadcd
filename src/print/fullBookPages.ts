// Pages of a full-book run as they arrive, possibly out of order. What is
// shown is the unbroken run from page 1: a page that has not arrived holds
// back those after it. A restart (the book set again) drops them all.

export class ArrivingPages {
  readonly #urls: (string | undefined)[] = [];
  #shown = 0;

  put(page: number, url: string): void {
    if (page < 1) return;
    this.#urls[page - 1] = url;
  }

  /** The run from page 1 when it has grown since last asked; undefined otherwise. */
  grownRun(): string[] | undefined {
    let run = this.#shown;
    while (run < this.#urls.length && this.#urls[run] !== undefined) run += 1;
    if (run === this.#shown) return undefined;
    this.#shown = run;
    return this.#urls.slice(0, run) as string[];
  }

  /**
   * Drops every page held, for a book set again from page 1, and answers
   * their addresses for release.
   */
  restart(): (string | undefined)[] {
    const dropped = this.#urls.splice(0);
    this.#shown = 0;
    return dropped;
  }

  /** Every address held, shown or not, for release. */
  all(): (string | undefined)[] {
    return [...this.#urls];
  }

  get delivered(): number {
    return this.#urls.filter((u) => u !== undefined).length;
  }
}
