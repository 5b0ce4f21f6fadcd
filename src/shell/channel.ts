// Channels stream messages from a command to a listener in the page. The page
// allocates the ids; the shell calls back with (id, index, message), index
// counting from 0 on each channel. Messages reach the listener strictly in
// index order even if the calls that carry them arrive out of order, and a
// command's answer can wait until a given number of messages has been
// delivered (see invoke).

// How a channel appears among a command's arguments on the wire.
export interface ChannelRef {
  readonly __channel: number;
}

const open = new Map<number, Channel<never>>();
let lastId = 0;

// The page keeps a channel, and delivers to it, until it is closed; close it
// once its command is done with it.
export class Channel<T = unknown> {
  readonly id: number;
  onmessage: (message: T) => void;
  // Messages with an index above the next one due, held until the gap fills.
  #early = new Map<number, T>();
  #nextIndex = 0;
  #closed = false;
  #waiters: { count: number; resolve: () => void }[] = [];

  constructor(onmessage: (message: T) => void = () => undefined) {
    lastId += 1;
    this.id = lastId;
    this.onmessage = onmessage;
    open.set(this.id, this as unknown as Channel<never>);
  }

  // How many messages the listener has been given so far.
  get delivered(): number {
    return this.#nextIndex;
  }

  // Stops delivery and forgets the channel; later messages for it are
  // dropped, and nothing waits for them any more.
  close(): void {
    if (this.#closed) return;
    this.#closed = true;
    open.delete(this.id);
    this.#early.clear();
    for (const waiter of this.#waiters.splice(0)) waiter.resolve();
  }

  toJSON(): ChannelRef {
    return { __channel: this.id };
  }

  receive(index: number, message: T): void {
    if (this.#closed || index < this.#nextIndex) return;
    this.#early.set(index, message);
    // A handler may close the channel while early messages are delivered.
    // eslint-disable-next-line @typescript-eslint/no-unnecessary-condition
    while (!this.#closed && this.#early.has(this.#nextIndex)) {
      const next = this.#early.get(this.#nextIndex) as T;
      this.#early.delete(this.#nextIndex);
      this.#nextIndex += 1;
      deliver(this.onmessage, next);
    }
    this.#settleWaiters();
  }

  // Resolves once `count` messages have been delivered (or the channel closed).
  whenDelivered(count: number): Promise<void> {
    if (this.#closed || this.#nextIndex >= count) return Promise.resolve();
    return new Promise((resolve) => {
      this.#waiters.push({ count, resolve });
    });
  }

  #settleWaiters(): void {
    const due = this.#waiters.filter((waiter) => waiter.count <= this.#nextIndex);
    if (due.length === 0) return;
    this.#waiters = this.#waiters.filter((waiter) => waiter.count > this.#nextIndex);
    for (const waiter of due) waiter.resolve();
  }
}

// A listener that throws must not stop the messages behind it or the answer
// of the command; its error is rethrown on its own turn so the page's error
// handlers still see it.
function deliver<T>(listener: (message: T) => void, message: T): void {
  try {
    listener(message);
  } catch (error) {
    rethrowLater(error);
  }
}

export function rethrowLater(error: unknown): void {
  setTimeout(() => {
    throw error;
  }, 0);
}

// Entry point for the shell's channel messages. Anything malformed, or for a
// channel the page has closed, is dropped: the shell cannot be told, and the
// page must not break over it.
export function receiveChannelMessage(id: unknown, index: unknown, message: unknown): void {
  if (typeof id !== 'number' || !Number.isSafeInteger(index) || (index as number) < 0) return;
  open.get(id)?.receive(index as number, message as never);
}

// Waits until a channel has delivered as many messages as the shell says it
// sent before answering. A channel the page no longer knows has nothing to
// wait for.
export function channelDelivered(id: number, count: number): Promise<void> {
  return open.get(id)?.whenDelivered(count) ?? Promise.resolve();
}
