// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { afterEach, describe, expect, it } from 'vitest';

import { matchPositions } from '../matchPositions';
import { Align } from './align';
import { BundleImage } from './bundleImage';
import { Mention } from './mention';
import { Verse } from './verse';

const editors: Editor[] = [];
afterEach(() => {
  for (const e of editors.splice(0)) e.destroy();
});

function make(content: string | object): Editor {
  const editor = new Editor({ extensions: [StarterKit, Verse, Align, Mention, BundleImage], content });
  editors.push(editor);
  return editor;
}

describe('toggleAlign', () => {
  it.each([
    [null, 'center', 'center'],
    ['center', 'center', null],
    ['right', 'center', 'center'],
    ['center', 'right', 'right'],
  ] as const)('a paragraph aligned %s, toggled %s, is %s', (before, value, after) => {
    const e = make({ type: 'doc', content: [{ type: 'paragraph', attrs: { align: before }, content: [{ type: 'text', text: 'Hi' }] }] });
    e.commands.setTextSelection(2);
    e.commands.toggleAlign(value);
    expect(e.state.doc.firstChild?.attrs.align).toBe(after);
  });

  it('leaves headings alone and reads and writes the text-align style', () => {
    const e = make('<h2 style="text-align: center">Title</h2><p style="text-align: right">Text</p>');
    expect(e.state.doc.content.content.map((n) => String(n.attrs.align ?? 'none'))).toEqual(['none', 'right']);
    expect(e.getHTML()).toMatch(/<p style="text-align: right;?">Text<\/p>/);
  });

  // Stored content reaches the editor as it stands; only an alignment word may reach the style.
  it.each([
    ['center; background-image: url(http://127.0.0.1:9/x.png)', null],
    ['right" onmouseover="x', null],
    [42, null],
    ['justify', 'justify'],
    ['center', 'center'],
  ])('a stored align of %j draws the style %j', (align, drawn) => {
    const e = make({ type: 'doc', content: [{ type: 'paragraph', attrs: { align }, content: [{ type: 'text', text: 'Hi' }] }] });
    const paragraph = e.view.dom.querySelector('p');
    expect(paragraph?.style.textAlign ?? '').toBe(drawn ?? '');
    expect(paragraph?.style.length).toBe(drawn === null ? 0 : 1);
    expect(e.getHTML()).not.toMatch(/url|onmouseover/);
  });
});

describe('the stored forms', () => {
  it('round-trips mentions, verse and pictures through HTML, dropping what the HTML does not carry', () => {
    const e = make(
      '<p><span class="mention" data-entity-id="e1" data-entity-type="character">Ann</span> <span data-entity-id="e2">Bo</span></p>' +
        '<div class="verse">one<br>two</div><img data-name="a.png" alt="A map">',
    );
    expect(e.getJSON().content).toEqual([
      {
        type: 'paragraph',
        attrs: { align: null },
        content: [
          { type: 'text', text: 'Ann', marks: [{ type: 'mention', attrs: { entityId: 'e1', entityType: 'character' } }] },
          { type: 'text', text: ' ' },
          { type: 'text', text: 'Bo', marks: [{ type: 'mention', attrs: { entityId: 'e2', entityType: null } }] },
        ],
      },
      { type: 'verse', content: [{ type: 'text', text: 'one' }, { type: 'hardBreak' }, { type: 'text', text: 'two' }] },
      { type: 'bundleImage', attrs: { name: 'a.png', alt: 'A map', placement: 'full' } },
    ]);
    expect(e.getHTML()).toContain('<span class="mention" data-entity-id="e2">Bo</span>');
  });

  it('sets no other mark on a mention, and a mention removes the marks it is set on', () => {
    const e = make({
      type: 'doc',
      content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Ann', marks: [{ type: 'bold' }] }] }],
    });
    e.chain().setTextSelection({ from: 1, to: 4 }).setMark('mention', { entityId: 'e1', entityType: 'character' }).run();
    e.chain().setTextSelection({ from: 1, to: 4 }).setMark('italic').run();
    expect(e.state.doc.firstChild?.firstChild?.marks.map((m) => m.type.name)).toEqual(['mention']);
  });
});

describe('matchPositions', () => {
  it('numbers matches through the text nodes in order, and an empty match moves on', () => {
    const e = make('<p>the cat and the <em>the</em></p><p>ab</p>');
    expect(matchPositions(e.state.doc, /the/g)).toEqual([1, 13, 17]);
    // Before each character and at the end of each text node.
    expect(matchPositions(make('<p>ab</p>').state.doc, /x*/g)).toEqual([1, 2, 3]);
  });
});
