// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { afterEach, describe, expect, it } from 'vitest';

import { BundleImage } from './extensions/bundleImage';

const editors: Editor[] = [];
afterEach(() => {
  for (const e of editors.splice(0)) e.destroy();
});

function picture(view: 'full' | 'strip'): Editor {
  const element = document.createElement('div');
  document.body.append(element);
  const editor = new Editor({
    element,
    extensions: [StarterKit, BundleImage.configure({ view: () => view, getProjectId: () => undefined })],
    content: { type: 'doc', content: [{ type: 'bundleImage', attrs: { name: 'map.png', alt: 'A map' } }] },
  });
  editors.push(editor);
  return editor;
}

describe('pictures in the text', () => {
  it('shows a missing picture as a box in a note', () => {
    const editor = picture('full');
    expect(editor.view.dom.querySelector('.bundle-image-missing')?.textContent).toBe('Image missing from the project folder');
  });

  it('shows a strip in a scene whose alt text writes into the node, marked missing once cleared', () => {
    const editor = picture('strip');
    const dom = editor.view.dom;
    expect(dom.querySelector('.bundle-image-name')?.textContent).toBe('map.png');
    expect(dom.querySelector('.bundle-image-thumb')?.getAttribute('src')).toBeNull();
    const alt = dom.querySelector<HTMLInputElement>('.bundle-image-alt');
    if (!alt) throw new Error('no alt field');
    expect(alt.dataset.missing).toBe('');
    alt.value = '   ';
    alt.dispatchEvent(new Event('input'));
    expect(alt.dataset.missing).toBe('yes');
    expect(editor.state.doc.firstChild?.attrs.alt).toBe('   ');

    const placement = dom.querySelector<HTMLSelectElement>('.bundle-image-placement');
    if (!placement) throw new Error('no placement');
    placement.value = 'wrapLeft';
    placement.dispatchEvent(new Event('change'));
    expect(editor.state.doc.firstChild?.attrs.placement).toBe('wrapLeft');
    // An undo brings the old values back into the strip.
    editor.commands.undo();
    editor.commands.undo();
    expect([alt.value, alt.dataset.missing, placement.value]).toEqual(['A map', '', 'full']);
  });
});
