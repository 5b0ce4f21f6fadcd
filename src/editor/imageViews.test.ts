// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { afterEach, describe, expect, it } from 'vitest';

import { BundleImage } from './extensions/bundleImage';

const editors: Editor[] = [];
afterEach(() => {
  for (const e of editors.splice(0)) e.destroy();
});

function picture(view: 'full' | 'strip', getProjectId: () => string | undefined = () => undefined): Editor {
  const element = document.createElement('div');
  document.body.append(element);
  const editor = new Editor({
    element,
    extensions: [StarterKit, BundleImage.configure({ view: () => view, getProjectId })],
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

  it('draws the strip afresh for the document loaded in its place', () => {
    const editor = picture('strip', () => 'alpha');
    const strip = () => editor.view.dom.querySelector('.bundle-image-strip');
    const first = strip();
    const load = (name: string) => {
      editor.commands.setContent({ type: 'doc', content: [{ type: 'bundleImage', attrs: { name, alt: '' } }] });
    };

    load('chart.png');
    expect(editor.view.dom.querySelector('.bundle-image-name')?.textContent).toBe('chart.png');
    expect(strip()).not.toBe(first);

    // An edit of the description keeps the strip (and the focus in its field).
    const second = strip();
    const alt = editor.view.dom.querySelector<HTMLInputElement>('.bundle-image-alt');
    if (!alt) throw new Error('no alt field');
    alt.value = 'A chart';
    alt.dispatchEvent(new Event('input'));
    expect(strip()).toBe(second);
  });
});
