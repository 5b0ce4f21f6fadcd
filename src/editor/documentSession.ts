// The editor pane's bookkeeping between the editor and the store: which
// document the editor holds, whether it has edits not yet written, the 600 ms
// autosave (never put off past its longest wait by an author who types on),
// and what to do when the store's copy of the document changes.
// Kept apart from React and TipTap so its timing can be tested on its own.
//
// The store rewrites stored text too (a replace across the book, a rename,
// an undo). Such a rewrite starts with `beginRewrite`: everything the page
// shows is taken in and written, and the editor writes nothing more until
// the rewrite has ended, since a write of its older text landing after the
// rewrite would undo it. What the author types meanwhile is laid over the
// rewritten text once the store holds it (`merge`), and written after.

import type { CurrentDocument, DocumentKind } from '../data/store/storeTypes';
import { contentSyncAction } from './contentSyncAction';
import type { SessionEditor, SessionStore } from './sessionPorts';
import { WriteHolds, type WriteHold } from './writeHolds';

export const AUTOSAVE_DELAY_MS = 600;
/**
 * The longest an edit waits for its autosave while the author types on
 * without a pause: with the write itself, what is stored stays within about
 * two seconds of what is on screen, so a crash takes no more than that.
 */
export const AUTOSAVE_LONGEST_WAIT_MS = 1500;

/**
 * How long the typing must have paused before a question about the stored
 * text is asked: keys pressed just before the author reached for the mouse
 * may reach the page after the click, and must reach the editor first.
 */
export const TYPING_PAUSE_MS = 200;

/** "Stored in app" once written with no change since; "Not stored" after a failed write until the next one. */
export type SaveStatus = 'saved' | 'saving' | 'failed';

const KIND_WORDS: Record<DocumentKind, string> = { scene: 'scene', matter: 'page', note: 'note' };

export class DocumentSession {
  private loadedId: string | undefined;
  private loadedKind: DocumentKind = 'scene';
  private loadedContent = '';
  /** Bumped at every switch, so a late answer for an earlier load changes nothing. */
  private generation = 0;
  private edits = 0;
  private lastEditAt = 0;
  private savedEdits = 0;
  /** The edits the last write sent carried: any beyond are still to be written. */
  private sentEdits = 0;
  private timer: ReturnType<typeof setTimeout> | undefined;
  /** When the pending autosave must run at the latest, pause or not. */
  private deadline: number | undefined;
  private failed = false;
  private inFlight: Promise<void> = Promise.resolve();
  private status: SaveStatus = 'saved';
  private readonly holds = new WriteHolds(() => {
    if (this.hasUnsavedEdit) this.restartTimer();
  });
  private disposed = false;
  /** What the writes not yet answered hold: the store showing one of them is the editor's own text coming back. */
  private sent: string[] = [];

  private readonly editor: SessionEditor;
  private readonly store: SessionStore;
  private readonly onStatus: (status: SaveStatus) => void;

  constructor(editor: SessionEditor, store: SessionStore, onStatus: (status: SaveStatus) => void) {
    this.editor = editor;
    this.store = store;
    this.onStatus = onStatus;
  }

  get documentId(): string | undefined {
    return this.loadedId;
  }

  get documentKind(): DocumentKind | undefined {
    return this.loadedId === undefined ? undefined : this.loadedKind;
  }

  get hasUnsavedEdit(): boolean {
    return this.edits !== this.savedEdits;
  }

  /** Every content change of the editor. */
  edited(): void {
    this.edits += 1;
    this.lastEditAt = Date.now();
    this.setStatus('saving');
    this.restartTimer();
  }

  /**
   * Stops the autosave, and makes a flush wait, until released; an edit
   * still unsaved then is saved 600 ms after the release, as if just made.
   */
  holdAutosave(): WriteHold {
    const hold = this.holds.take();
    this.cancelTimer();
    return hold;
  }

  /**
   * Resolves once the author has not typed for TYPING_PAUSE_MS, or at the
   * latest after the longest autosave wait for an author who types on.
   */
  async typingPause(): Promise<void> {
    const latest = Date.now() + AUTOSAVE_LONGEST_WAIT_MS;
    for (;;) {
      this.editor.takeIn();
      const wait = Math.min(this.lastEditAt + TYPING_PAUSE_MS, latest) - Date.now();
      if (wait <= 0) return;
      await new Promise((resolve) => setTimeout(resolve, wait));
    }
  }

  /**
   * Before the store rewrites stored text: takes in what the page shows,
   * writes it, and holds every further write until released. A write that
   * fails has told the author and stays pending; the rewrite goes on.
   */
  async beginRewrite(): Promise<WriteHold> {
    await this.holds.released();
    this.editor.takeIn();
    const due = this.pending;
    const held = this.holdAutosave();
    try {
      await (due ? this.save() : this.inFlight);
    } catch {
      // Shown as a notice by `save`; the edit is written after the rewrite, laid over it.
    }
    return held;
  }

  /** The store's copy of the current document, whenever its id or content changes. */
  sync(target: CurrentDocument): void {
    // Typing the page shows belongs to the document it was typed in, and must
    // count as unsaved before the store's copy is taken.
    this.editor.takeIn();
    const action = contentSyncAction({
      switching: this.loadedId !== target.id,
      targetContent: target.content,
      loadedContent: this.loadedContent,
      hasUnsavedEdit: this.hasUnsavedEdit,
      ownWrite: this.sent.includes(target.content),
    });
    if (action === 'skip') return;
    if (action === 'merge') {
      this.merge(target.content);
      return;
    }
    if (action === 'switch') {
      // The document being left keeps what was typed in it.
      if (this.pending) this.save().catch(() => undefined);
      this.generation += 1;
      this.failed = false;
      this.sent = [];
      this.loadedId = target.id;
      this.loadedKind = target.kind;
    }
    this.loadedContent = target.content;
    this.savedEdits = this.edits;
    this.sentEdits = this.edits;
    this.editor.load(target.content, { opening: action === 'switch' });
    this.setStatus('saved');
  }

  /**
   * Takes in what the page shows and writes a pending edit now; resolves
   * once every write started so far has finished, and rejects when the
   * pending edit could not be written. While a rewrite holds the editor's
   * writes, it waits for the rewrite to end.
   */
  flush(): Promise<void> {
    if (this.holds.held) {
      return this.holds.released().then(() => {
        this.editor.takeIn();
        return this.hasUnsavedEdit ? this.save() : this.inFlight;
      });
    }
    this.editor.takeIn();
    if (this.pending) return this.save();
    return this.inFlight;
  }

  /** Drops the pending write: the editor's content was written some other way (a split). */
  markWritten(content: string): void {
    this.cancelTimer();
    this.failed = false;
    this.loadedContent = content;
    this.savedEdits = this.edits;
    this.sentEdits = this.edits;
    this.setStatus('saved');
  }

  dispose(): void {
    this.disposed = true;
    this.cancelTimer();
  }

  /** Edits no write has carried yet (held back by a rewrite, or waiting for the autosave), or a write that failed. */
  private get pending(): boolean {
    return this.edits !== this.sentEdits || this.failed;
  }

  /** The store changed the document under edits not yet written: both stay, and the next write holds them. */
  private merge(stored: string): void {
    this.editor.merge(this.loadedContent, stored);
    this.loadedContent = stored;
    this.restartTimer();
  }

  /**
   * Writes the editor's document now; rejects (after the notice) when the
   * write fails. `written` runs once it is stored, before the store has read
   * the project again, and never when the write fails.
   */
  save(written?: () => void): Promise<void> {
    this.cancelTimer();
    const id = this.loadedId;
    if (id === undefined) return this.inFlight;
    // A rewrite the store holds but the pane has not been shown yet is taken
    // first, so this write carries it rather than undoing it.
    const stored = this.store.read(this.loadedKind, id);
    if (stored !== undefined && stored !== this.loadedContent && !this.sent.includes(stored)) {
      if (this.hasUnsavedEdit) this.merge(stored);
      else this.loadedContent = stored;
      this.cancelTimer();
    }
    const generation = this.generation;
    const kind = this.loadedKind;
    const content = this.editor.serialize();
    const edits = this.edits;
    const words = kind === 'scene' ? this.editor.words() : undefined;
    this.failed = false;
    this.sentEdits = edits;
    this.sent.push(content);
    const current = () => this.generation === generation;
    const answered = () => {
      const at = this.sent.indexOf(content);
      if (current() && at >= 0) this.sent.splice(at, 1);
    };
    const run = this.inFlight
      .then(() => this.store.write(kind, id, content, words, written))
      .then(
        () => {
          if (!current()) return;
          answered();
          this.loadedContent = content;
          this.savedEdits = edits;
          if (this.edits === edits) this.setStatus('saved');
        },
        (error: unknown) => {
          answered();
          // Kept pending: the next change or flush writes again.
          if (current() && this.edits === edits) {
            this.failed = true;
            this.setStatus('failed');
          }
          this.store.notify(`Could not save the ${KIND_WORDS[kind]}: ${error instanceof Error ? error.message : String(error)}`);
          throw error;
        },
      );
    this.inFlight = run.catch(() => undefined);
    return run;
  }

  /** Waits for a pause in the typing, but no longer than the longest wait since the first unsaved edit. */
  private restartTimer(): void {
    const deadline = this.deadline ?? Date.now() + AUTOSAVE_LONGEST_WAIT_MS;
    this.cancelTimer();
    if (this.holds.held || this.disposed) return;
    this.deadline = deadline;
    const wait = Math.max(0, Math.min(AUTOSAVE_DELAY_MS, deadline - Date.now()));
    this.timer = setTimeout(() => {
      this.save().catch(() => undefined);
    }, wait);
  }

  private cancelTimer(): void {
    if (this.timer !== undefined) clearTimeout(this.timer);
    this.timer = undefined;
    this.deadline = undefined;
  }

  private setStatus(status: SaveStatus): void {
    if (status === this.status) return;
    this.status = status;
    this.onStatus(status);
  }
}
