// Writes the book's stylesheet and HTML into a preview frame, each only when
// it differs from what the frame holds, so store changes that leave the book
// alone do not reflow it. Pictures are resolved after each write in a pass
// that a newer pass cancels, so a late answer never lands on a newer page.

import { useEffect, useLayoutEffect, useRef } from 'react';

import { resolveBookImages } from './resolveBookImages';

export type ResolveImage = (name: string) => Promise<string | undefined>;

/** Writes `css` into the frame's style element at that index. */
export function useFrameStyle(doc: Document | undefined, index: number, css: string): void {
  useLayoutEffect(() => {
    const style = doc?.querySelectorAll('style')[index];
    if (style && style.textContent !== css) style.textContent = css;
  }, [doc, index, css]);
}

const written = new WeakMap<Element, string>();

/** Writes `html` into the frame's `book` element and resolves its pictures. */
export function useFrameHtml(doc: Document | undefined, html: string, resolveImage: ResolveImage | undefined): void {
  const resolveRef = useRef(resolveImage);
  useLayoutEffect(() => {
    resolveRef.current = resolveImage;
  });
  useLayoutEffect(() => {
    const book = doc?.getElementById('book');
    if (!book || written.get(book) === html) return;
    // The frame's own HTML changes as pictures resolve, so what was written
    // is remembered rather than read back.
    book.innerHTML = html;
    written.set(book, html);
  }, [doc, html]);
  useEffect(() => {
    const book = doc?.getElementById('book');
    const resolve = resolveRef.current;
    if (!book || !resolve) return undefined;
    const token = { done: false };
    void resolveBookImages(book, resolve, token);
    return () => { token.done = true; };
  }, [doc, html]);
}
