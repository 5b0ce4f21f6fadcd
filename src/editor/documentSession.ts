// The editor pane's bookkeeping between the editor and the store: which
// document the editor holds, whether it has edits not yet written, the 600 ms
// autosave (never put off past its longest wait by an author who types on),
// and what to do when the store's copy of the document changes.
// Kept apart from React and TipTap so its timing can be tested on its own.

import type { CurrentDocument, DocumentKind } from '../data/store/storeTypes';
import { contentSyncAction } from './contentSyncAction';

export const AUTOSAVE_DELAY_MS = 600;
/**
 * The longest an edit waits for its autosave while the author types on
 * without a pause: with the write itself, what is stored stays within about
 * two seconds of what is on screen, so a crash takes no more than that.
 */
export const AUTOSAVE_LONGEST_WAIT_MS = 1500;

/** "Stored in app" once written with no change since; "Not stored" after a failed write until the next one. */
export type SaveStatus = 'saved' | 'saving' | 'failed';

export interface SessionEditor {
  /** The editor's document as stored JSON. */
  serialize(): string;
  /** The editor's word count of its document. */
  words(): number;
  /** Puts stored content into the editor without counting it as an edit; `opening` another document starts it afresh. */
  load(content: string, options: { opening: boolean }): void;
}

export interface SessionStore {
  /** Resolves once the store has taken the write in; `written` runs as soon as it is stored. */
  write(kind: DocumentKind, id: string, content: string, wordCount: number | undefined, written?: () => void): Promise<void>;
  notify(text: string): void;
}

const KIND_WORDS: Record<DocumentKind, string> = { scene: 'scene', matter: 'page', note: 'note' };

export class DocumentSession {
  private loadedId: string | undefined;
  private loadedKind: DocumentKind = 'scene';
  private loadedContent = '';
  /** Bumped at every switch, so a late answer for an earlier load changes nothing. */
  private generation = 0;
  private edits = 0;
  private savedEdits = 0;
  private timer: ReturnType<typeof setTimeout> | undefined;
  /** When the pending autosave must run at the latest, pause or not. */
  private deadline: number | undefined;
  private failed = false;
  private inFlight: Promise<void> = Promise.resolve();
  private status: SaveStatus = 'saved';
  /** While above 0, edits start no autosave (a split is writing the document itself). */
  private holds = 0;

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
    this.setStatus('saving');
    this.restartTimer();
  }

  /**
   * Stops the autosave until released; an edit still unsaved then is saved
   * 600 ms after the release, as if just made.
   */
  holdAutosave(): { release(): void } {
    this.holds += 1;
    this.cancelTimer();
    let released = false;
    return {
      release: () => {
        if (released) return;
        released = true;
        this.holds -= 1;
        if (this.hasUnsavedEdit) this.restartTimer();
      },
    };
  }

  /** The store's copy of the current document, whenever its id or content changes. */
  sync(target: CurrentDocument): void {
    const action = contentSyncAction({
      switching: this.loadedId !== target.id,
      targetContent: target.content,
      loadedContent: this.loadedContent,
      hasUnsavedEdit: this.hasUnsavedEdit,
    });
    if (action === 'skip') return;
    if (action === 'switch') {
      // The document being left keeps what was typed in it.
      if (this.pending) this.save().catch(() => undefined);
      this.generation += 1;
      this.failed = false;
      this.loadedId = target.id;
      this.loadedKind = target.kind;
    }
    this.loadedContent = target.content;
    this.savedEdits = this.edits;
    this.editor.load(target.content, { opening: action === 'switch' });
    this.setStatus('saved');
  }

  /**
   * Writes a pending edit now; resolves once every write started so far has
   * finished, and rejects when the pending edit could not be written.
   */
  flush(): Promise<void> {
    if (this.pending) return this.save();
    return this.inFlight;
  }

  /** Drops the pending write: the editor's content was written some other way (a split). */
  markWritten(content: string): void {
    this.cancelTimer();
    this.failed = false;
    this.loadedContent = content;
    this.savedEdits = this.edits;
    this.setStatus('saved');
  }

  dispose(): void {
    this.cancelTimer();
  }

  private get pending(): boolean {
    return this.timer !== undefined || this.failed;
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
    const generation = this.generation;
    const kind = this.loadedKind;
    const content = this.editor.serialize();
    const edits = this.edits;
    const words = kind === 'scene' ? this.editor.words() : undefined;
    this.failed = false;
    const current = () => this.generation === generation;
    const run = this.inFlight
      .then(() => this.store.write(kind, id, content, words, written))
      .then(
        () => {
          if (!current()) return;
          this.loadedContent = content;
          this.savedEdits = edits;
          if (this.edits === edits) this.setStatus('saved');
        },
        (error: unknown) => {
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
    if (this.holds > 0) return;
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
