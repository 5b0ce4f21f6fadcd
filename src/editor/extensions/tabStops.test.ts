// @vitest-environment jsdom
import { Editor, type JSONContent } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { afterEach, describe, expect, it } from 'vitest';

import { TAB_BLOCK_CLASS, TabStops } from './tabStops';

const editors: Editor[] = [];
afterEach(() => {
  for (const e of editors.splice(0)) e.destroy();
});

const para = (text: string): JSONContent => ({ type: 'paragraph', content: text ? [{ type: 'text', text }] : [] });
const doc = (...content: JSONContent[]): JSONContent => ({ type: 'doc', content });

const START = doc(
  para('Name\tAge'),
  para('No tab here.'),
  { type: 'blockquote', content: [para('Quoted\ttext'), para('Quoted plain')] },
  para('Last line.'),
);

function make(content: JSONContent): Editor {
  const editor = new Editor({ extensions: [StarterKit, TabStops], content });
  editors.push(editor);
  return editor;
}

const insert = (e: Editor, text: string, at: number) => { e.view.dispatch(e.state.tr.insertText(text, at)); };
const textAt = (e: Editor, needle: string) => {
  let found = -1;
  e.state.doc.descendants((node, pos) => {
    if (found < 0 && node.isText && node.text?.includes(needle)) found = pos + (node.text.indexOf(needle));
  });
  return found;
};

/** The blocks drawn with tab stops, by their text. */
const drawn = (e: Editor) => [...e.view.dom.querySelectorAll(`.${TAB_BLOCK_CLASS}`)].map((el) => el.textContent);

/** The text blocks that hold a tab, found from scratch. */
function expected(e: Editor): string[] {
  const blocks: string[] = [];
  e.state.doc.descendants((node) => {
    if (!node.isTextblock) return true;
    if (node.textContent.includes('\t')) blocks.push(node.textContent);
    return false;
  });
  return blocks;
}

describe('tab stops only where a block holds a tab', () => {
  it('marks the blocks that hold one as the text opens, nested ones too', () => {
    expect(drawn(make(START))).toEqual(['Name\tAge', 'Quoted\ttext']);
  });

  it.each<[string, (e: Editor) => void]>([
    ['a tab typed into a plain block', (e) => { insert(e, '\t', textAt(e, 'tab here')); }],
    ['a tab typed into a nested plain block', (e) => { insert(e, '\t', textAt(e, 'plain')); }],
    ['the only tab of a block deleted', (e) => { const at = textAt(e, '\tAge'); e.view.dispatch(e.state.tr.delete(at, at + 1)); }],
    ['a block with a tab split at the tab', (e) => { e.chain().setTextSelection(textAt(e, '\tAge') + 1).splitBlock().run(); }],
    ['a block with a tab split before it', (e) => { e.chain().setTextSelection(textAt(e, 'me\tAge')).splitBlock().run(); }],
    ['a tab block joined to the next', (e) => { e.chain().deleteRange({ from: textAt(e, 'Age') + 3, to: textAt(e, 'No tab') }).run(); }],
    ['text typed beside a tab', (e) => { insert(e, 'x', textAt(e, 'Age')); }],
    ['the whole document replaced', (e) => { e.commands.setContent(doc(para('a\tb'), para('plain'), para('c\td'))); }],
    // As the store's copy is taken in: one step over the whole document.
    ['the whole document written again with a tab added', (e) => {
      e.commands.setContent(doc(para('Name\tAge'), para('No\ttab here.'), para('Last line.')));
    }],
    ['undo of a typed tab', (e) => { insert(e, '\t', textAt(e, 'Last')); e.commands.undo(); }],
  ])('%s', (_name, change) => {
    const editor = make(START);
    change(editor);
    expect(drawn(editor)).toEqual(expected(editor));
  });
});
