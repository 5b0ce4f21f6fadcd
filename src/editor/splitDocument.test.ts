import { getSchema } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { Node as PmNode } from '@tiptap/pm/model';
import { describe, expect, it } from 'vitest';

import { editorWordCount, splitHalfWordCount } from './editorWords';
import { splitDocument } from './splitDocument';

const schema = getSchema([StarterKit]);
const paragraph = (...content: object[]) => ({ type: 'paragraph', content });
const text = (value: string) => ({ type: 'text', text: value });
const docOf = (...content: object[]) => PmNode.fromJSON(schema, { type: 'doc', content });
const textsOf = (doc: PmNode) => doc.content.content.map((block) => block.textContent);

describe('splitDocument', () => {
  // "One two three." then "Four.": "two" runs from position 5 to 8.
  const doc = docOf(paragraph(text('One two three.')), paragraph(text('Four.')));

  it('keeps a named split’s word at the end of the first half and names the second after it', () => {
    const halves = splitDocument(doc, 5, 8, true);
    expect(halves && [textsOf(halves.first), textsOf(halves.second), halves.title]).toEqual([['One two'], [' three.', 'Four.'], 'two']);
  });

  it('cuts a plain split at the start of the selection, untitled', () => {
    const halves = splitDocument(doc, 5, 8, false);
    expect(halves && [textsOf(halves.first), textsOf(halves.second), halves.title]).toEqual([['One '], ['two three.', 'Four.'], '']);
  });

  it.each([
    ['the very start', 1],
    ['the very end', doc.content.size - 1],
  ])('refuses a cut at %s', (_case, at) => {
    expect(splitDocument(doc, at, at, false)).toBeUndefined();
  });
});

describe('word counts', () => {
  it.each([
    ['a hard break separates words', paragraph(text('one'), { type: 'hardBreak' }, text('two')), 2, 1],
    ['a tab joins them', paragraph(text('one\ttwo')), 1, 2],
    ['a no-break space joins them', paragraph(text('one\u00a0two')), 1, 2],
    ['runs of spaces count once, at either end too', paragraph(text('  one   two ')), 2, 2],
  ])('%s', (_case, block, saved, secondHalf) => {
    const doc = docOf(block, paragraph(text('three')));
    expect([editorWordCount(doc) - 1, splitHalfWordCount(doc) - 1]).toEqual([saved, secondHalf]);
  });
});
