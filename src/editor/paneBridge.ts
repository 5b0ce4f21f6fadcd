// What the editor's extensions and handlers, made once per pane, need to
// know about the pane as it changes: its root element, the loaded
// document, whether typewriter scrolling is on and the element it scrolls.

import type { EditorView } from '@tiptap/pm/view';

import type { DocumentSession } from './documentSession';
import { scrollParentOf, typewriterScroll } from './typewriterScroll';

export class PaneBridge {
  root: HTMLElement | null = null;
  session: DocumentSession | undefined;
  typewriter = false;
  private scroller: HTMLElement | undefined;
  readonly openPicture: (name: string) => void;

  constructor(openPicture: (name: string) => void) {
    this.openPicture = openPicture;
  }

  follow(session: DocumentSession, typewriter: boolean): void {
    this.session = session;
    this.typewriter = typewriter;
  }

  setRoot(element: HTMLElement | null): void {
    this.root = element;
  }

  /** Looked up when a document is loaded, and again while none is found: the text may grow to overflow. */
  findScroller(view: EditorView): void {
    this.scroller = scrollParentOf(view.dom);
  }

  /** Another document opens at its top. */
  scrollToTop(): void {
    this.scroller?.scrollTo({ top: 0 });
  }

  typewriterStep(view: EditorView, force: boolean, pointer: boolean): void {
    if (!this.typewriter) return;
    this.scroller ??= scrollParentOf(view.dom);
    typewriterScroll(view, this.scroller, { force, pointer });
  }
}
