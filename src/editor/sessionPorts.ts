// What a document session needs of the editor and of the store; the pane
// hands in both, tests hand in small stand-ins.

import type { DocumentKind } from '../data/store/storeTypes';

export interface SessionEditor {
  /** The editor's document as stored JSON. */
  serialize(): string;
  /** The editor's word count of its document. */
  words(): number;
  /** Puts stored content into the editor without counting it as an edit; `opening` another document starts it afresh. */
  load(content: string, options: { opening: boolean }): void;
  /**
   * Takes in what the page shows that the editor has not read yet (typing
   * the browser has put on the page); an edit that comes of it is reported
   * as any other, before this returns.
   */
  takeIn(): void;
  /** Lays the store's change from `base` to `stored` over the editor's document, which holds edits not yet written. */
  merge(base: string, stored: string): void;
}

export interface SessionStore {
  /** Resolves once the store has taken the write in; `written` runs as soon as it is stored. */
  write(kind: DocumentKind, id: string, content: string, wordCount: number | undefined, written?: () => void): Promise<void>;
  notify(text: string): void;
  /** The store's copy of the document as it stands, when the store holds it. */
  read(kind: DocumentKind, id: string): string | undefined;
}
