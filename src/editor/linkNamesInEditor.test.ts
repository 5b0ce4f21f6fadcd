// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { afterEach, describe, expect, it } from 'vitest';

import type { DocNode } from '../data/content/parseDoc';
import { Mention } from './extensions/mention';
import { linkNamesInDoc } from './linkNamesInDoc';
import { mentionLookup } from './mentionTerms';
import { linkNamesInEditor } from './paneActions';

const lookup = mentionLookup([
  { id: 'ann', type: 'character', name: 'Ann', aliases: [] },
  { id: 'bart', type: 'location', name: 'Bartholomew', aliases: ['Bart'] },
]);

const para = (...content: DocNode[]): DocNode => ({ type: 'paragraph', content });
const text = (value: string, marks?: DocNode['marks']): DocNode => (marks ? { type: 'text', text: value, marks } : { type: 'text', text: value });
const mention = (entityId: string, entityType = 'character') => ({ type: 'mention', attrs: { entityId, entityType } });

// Names, a name already linked by hand, a paragraph without names, an empty
// one, and names inside a quotation and a list.
const scene: DocNode = {
  type: 'doc',
  content: [
    para(text('Ann met Bart at Bartholomew, then Ann left.')),
    para(text('Nobody here, not even Annabel.')),
    para(text('Linked by hand: '), text('Ann', [mention('ann')]), text(' and Ann.')),
    { type: 'paragraph' },
    { type: 'blockquote', content: [para(text('Quoted: Ann.'))] },
    { type: 'bulletList', content: [{ type: 'listItem', content: [para(text('Bart, listed'))] }] },
    para(text('Last: Bart')),
  ],
};

let editor: Editor | undefined;
afterEach(() => {
  editor?.destroy();
  editor = undefined;
});

function editorWith(content: DocNode): Editor {
  editor = new Editor({ element: document.createElement('div'), extensions: [StarterKit, Mention], content });
  return editor;
}

describe('linkNamesInEditor', () => {
  it('links the same names as the document-level linking, in one undoable step', () => {
    const e = editorWith(scene);
    const before = e.getJSON();
    linkNamesInEditor(e, lookup);
    expect(e.getJSON()).toEqual(linkNamesInDoc(before as DocNode, lookup));
    e.commands.undo();
    expect(e.getJSON()).toEqual(before);
  });

  it('keeps the paragraphs without names, and the caret where it was', () => {
    const e = editorWith(scene);
    e.commands.setTextSelection(40);
    const untouched = [e.state.doc.child(1), e.state.doc.child(3)];
    linkNamesInEditor(e, lookup);
    expect(e.state.doc.child(1)).toBe(untouched[0]);
    expect(e.state.doc.child(3)).toBe(untouched[1]);
    expect(e.state.selection.head).toBe(40);
  });

  it('changes nothing where no name stands', () => {
    const e = editorWith({ type: 'doc', content: [para(text('Nobody here.'))] });
    const doc = e.state.doc;
    linkNamesInEditor(e, lookup);
    expect(e.state.doc).toBe(doc);
    expect(e.can().undo()).toBe(false);
  });
});
