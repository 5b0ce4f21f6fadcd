import { getSchema } from '@tiptap/core';
import { history, undo } from '@tiptap/pm/history';
import type { Node as PmNode } from '@tiptap/pm/model';
import { EditorState, TextSelection, type Transaction } from '@tiptap/pm/state';
import StarterKit from '@tiptap/starter-kit';
import { describe, expect, it } from 'vitest';

import { Mention } from './extensions/mention';
import { mergeStoredChange } from './mergeStoredChange';

const schema = getSchema([StarterKit, Mention]);
const italic = schema.marks.italic?.create();

/** A paragraph per string; `*word*` is set in italic. */
function doc(...paragraphs: string[]): PmNode {
  return schema.node(
    'doc',
    null,
    paragraphs.map((text) =>
      schema.node(
        'paragraph',
        null,
        text.split(/(\*[^*]+\*)/).filter(Boolean).map((bit) => (bit.startsWith('*') && italic ? schema.text(bit.slice(1, -1), [italic]) : schema.text(bit))),
      ),
    ),
  );
}

const text = (node: PmNode) => node.children.map((p) => p.textContent).join(' | ');

/** Where `marker` ends in the document: the place to type after it. */
function after(node: PmNode, marker: string): number {
  let found = -1;
  node.descendants((child, pos) => {
    const at = child.isText ? (child.text ?? '').indexOf(marker) : -1;
    if (found < 0 && at >= 0) found = pos + at + marker.length;
  });
  if (found < 0) throw new Error(`no "${marker}"`);
  return found;
}

type Typing = (tr: Transaction) => void;
const typeAfter = (marker: string, typed: string): Typing => (tr) => {
  const at = after(tr.doc, marker);
  tr.insertText(typed, at).setSelection(TextSelection.create(tr.doc, at + typed.length));
};
const deleteAfter = (marker: string, count: number): Typing => (tr) => {
  const from = after(tr.doc, marker);
  tr.delete(from, from + count);
};
const splitAfter = (marker: string): Typing => (tr) => {
  tr.split(after(tr.doc, marker));
};

/** The editor's state: `base` as stored, then the author's typing. */
function typedOver(base: PmNode, typing: Typing[]): EditorState {
  let state = EditorState.create({ doc: base, plugins: [history()] });
  for (const step of typing) {
    const tr = state.tr;
    step(tr);
    state = state.apply(tr);
  }
  return state;
}

describe('mergeStoredChange', () => {
  it.each<[string, PmNode, PmNode, Typing[], PmNode]>([
    ['typing after the last match', doc('The cat sat. The cat ran.'), doc('The dog sat. The dog ran.'), [typeAfter('ran.', ' Then')], doc('The dog sat. The dog ran. Then')],
    ['typing between two matches', doc('a cat and a cat'), doc('a dog and a dog'), [typeAfter('and', ' so')], doc('a dog and so a dog')],
    ['typing right against a match', doc('the cat', 'cat'), doc('the dog', 'dog'), [typeAfter('the cat', 's'), typeAfter('the cats', ' two')], doc('the dogs two', 'dog')],
    ['typing inside a match: the author’s word stands, the others change', doc('the cat and the cat'), doc('the dog and the dog'), [typeAfter('the ca', 'r')], doc('the cart and the dog')],
    ['typing in a word the stored change changed elsewhere', doc('vary'), doc('v21ry'), [typeAfter('var', 'i')], doc('v21riy')],
    ['deleting a match', doc('one cat, two cats'), doc('one dog, two cats'), [deleteAfter('one ', 4)], doc('one  two cats')],
    ['a new paragraph between changed ones', doc('cat', 'middle', 'cat'), doc('dog', 'middle', 'dog'), [splitAfter('mid'), typeAfter('mid', '!')], doc('dog', 'mid!', 'dle', 'dog')],
    ['replacements longer and shorter than the match', doc('a b a b a'), doc('alpha b  b alpha'), [typeAfter('a b a b', ' x')], doc('alpha b  b x alpha')],
    ['marks taken off', doc('call *Ann* now'), doc('call Ann now'), [typeAfter('now', '!')], doc('call Ann now!')],
    ['marks put on', doc('The cat sat.'), doc('The *dog* sat.'), [typeAfter('sat.', ' Then')], doc('The *dog* sat. Then')],
  ])('%s', (_case, base, stored, typing, merged) => {
    const state = typedOver(base, typing);
    const next = state.apply(mergeStoredChange(state, base, stored));
    expect(next.doc.toJSON()).toEqual(merged.toJSON());
  });

  it('keeps the caret after the typing', () => {
    const base = doc('The cat sat.', 'The cat ran.');
    const state = typedOver(base, [typeAfter('sat.', ' Then')]);
    const next = state.apply(mergeStoredChange(state, base, doc('The dog sat.', 'The dog ran.')));
    expect(next.selection.head).toBe(after(next.doc, 'Then'));
  });

  it('with no typing gives the stored document, and stays out of the undo history', () => {
    const base = doc('cat', 'cat');
    const stored = doc('dog', 'dog');
    const clean = EditorState.create({ doc: base, plugins: [history()] });
    expect(clean.apply(mergeStoredChange(clean, base, stored)).doc.eq(stored)).toBe(true);

    const typed = typedOver(base, [typeAfter('cat', 'walk')]);
    let state = typed.apply(mergeStoredChange(typed, base, stored));
    expect(text(state.doc)).toBe('dogwalk | dog');
    undo(state, (tr) => { state = state.apply(tr); });
    expect(text(state.doc)).toBe('dog | dog');
  });
});
