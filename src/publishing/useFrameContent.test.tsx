// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

import { EBOOK_PREVIEW_HTML } from './frameDocuments';
import { useFrameHtml, useFrameStyle, type ResolveImage } from './useFrameContent';

function frameDocument(): Document {
  const doc = document.implementation.createHTMLDocument('');
  doc.documentElement.innerHTML = EBOOK_PREVIEW_HTML.replace(/^<!doctype html><html>|<\/html>$/g, '');
  return doc;
}

/** A resolver whose answers the test releases one by one. */
function heldResolver() {
  const waiting = new Map<string, (address: string) => void>();
  const resolve: ResolveImage = (name) => new Promise((done) => { waiting.set(name, done); });
  return { resolve, release: (name: string, address: string) => { waiting.get(name)?.(address); } };
}

const settle = () => act(async () => { await Promise.resolve(); await Promise.resolve(); });

describe('writing the book into a preview frame', () => {
  it('writes the stylesheet and HTML once, so an unchanged book keeps its resolved pictures', async () => {
    const doc = frameDocument();
    const pictures = heldResolver();
    const html = '<p>One</p><img src="images/map.png" alt="">';
    const { rerender } = renderHook(({ css, text }) => {
      useFrameStyle(doc, 0, css);
      useFrameHtml(doc, text, pictures.resolve);
    }, { initialProps: { css: 'p { color: red }', text: html } });
    expect(doc.querySelector('style')?.textContent).toBe('p { color: red }');
    pictures.release('map.png', 'blob:map');
    await settle();
    expect(doc.querySelector('img')?.getAttribute('src')).toBe('blob:map');

    rerender({ css: 'p { color: blue }', text: html });
    expect(doc.querySelector('style')?.textContent).toBe('p { color: blue }');
    expect(doc.querySelector('img')?.getAttribute('src')).toBe('blob:map');
  });

  it('drops a late picture address once newer HTML was written', async () => {
    const doc = frameDocument();
    const pictures = heldResolver();
    const { rerender } = renderHook(({ text }) => { useFrameHtml(doc, text, pictures.resolve); }, {
      initialProps: { text: '<img src="images/old.png" alt="">' },
    });
    rerender({ text: '<img src="images/new.png" alt=""><img src="images/old.png" alt="">' });
    pictures.release('old.png', 'blob:late');
    await settle();
    expect(Array.from(doc.querySelectorAll('img'), (img) => img.getAttribute('src'))).toEqual(['images/new.png', 'images/old.png']);
    pictures.release('new.png', 'blob:new');
    await settle();
    expect(doc.querySelector('img')?.getAttribute('src')).toBe('blob:new');
  });
});
