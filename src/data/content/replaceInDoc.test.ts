import { describe, expect, it } from 'vitest';

import { buildSearchRegExp } from './buildSearchRegExp';
import { serializeDoc, type DocNode } from './parseDoc';
import { docPlainText } from './plainText';
import { replaceAllInDoc, replaceInText, replaceNthInDoc } from './replaceInDoc';
import { bold, paragraphsDoc, text } from '../records/testSupport';

function find(query: string, wholeWord = true): RegExp {
  const re = buildSearchRegExp(query, { wholeWord, caseSensitive: false });
  if (!re) throw new Error('blank query');
  return re;
}

describe('literal replacement', () => {
  it.each([
    ['$&', 'a cat sat', 'a $& sat'],
    ['$$', 'a cat sat', 'a $$ sat'],
    ["$'$`$1", 'a cat sat', "a $'$`$1 sat"],
    ['\\n', 'a cat sat', 'a \\n sat'],
    ['dog', 'Cat, cat and concat', 'dog, dog and concat'],
  ])('inserts %j exactly as typed', (replacement, input, expected) => {
    expect(replaceInText(input, find('cat'), replacement)).toBe(expected);
    const { doc } = replaceAllInDoc(paragraphsDoc(input), find('cat'), replacement);
    expect(docPlainText(doc)).toBe(expected + '\n');
  });
});

describe('replaceAllInDoc', () => {
  const doc = paragraphsDoc([text('cat '), text('cat', bold)], 'no match here', 'cat cat');

  it('replaces in every text node, keeps marks and counts the matches', () => {
    const result = replaceAllInDoc(doc, find('cat'), 'dog');
    expect(result.count).toBe(4);
    expect(result.doc.content?.[0]?.content?.[1]).toEqual(text('dog', bold));
    expect(result.doc.content?.[1]).toBe(doc.content?.[1]); // untouched blocks are shared
    expect(docPlainText(doc)).toBe('cat cat\nno match here\ncat cat\n'); // input unchanged
  });

  it('drops text nodes emptied by the replacement, so the editor can load the result', () => {
    const result = replaceAllInDoc(doc, find('cat'), '');
    expect(result.doc.content?.[0]).toEqual({ type: 'paragraph', content: [text(' ')] });
    expect(result.doc.content?.[2]).toEqual({ type: 'paragraph', content: [text(' ')] });
    const lone = replaceAllInDoc(paragraphsDoc([text('cat', bold)]), find('cat'), '');
    expect(lone.doc).toEqual({ type: 'doc', content: [{ type: 'paragraph' }] });
    expect(serializeDoc(lone.doc)).not.toContain('"text":""');
  });

  it('returns the same tree and 0 when nothing matches', () => {
    const result = replaceAllInDoc(doc, find('emu'), 'x');
    expect(result).toEqual({ doc, count: 0 });
    expect(result.doc).toBe(doc);
  });
});

describe('replaceNthInDoc', () => {
  // Matches numbered in document order, node by node: 0 "cat " 1 "cat"(bold) 2,3 in the last paragraph.
  const doc = paragraphsDoc([text('cat '), text('cat', bold)], 'cat cat');
  const words = (d: DocNode) => docPlainText(d);

  it.each([
    [0, 'X cat\ncat cat\n'],
    [1, 'cat X\ncat cat\n'],
    [3, 'cat cat\ncat X\n'],
  ])('replaces match %i only', (n, expected) => {
    const result = replaceNthInDoc(doc, find('cat'), 'X', n);
    expect(result.replaced).toBe(true);
    expect(words(result.doc)).toBe(expected);
  });

  it.each([4, -1, 1.5])('reports no replacement for match %d', (n) => {
    expect(replaceNthInDoc(doc, find('cat'), 'X', n)).toEqual({ doc, replaced: false });
  });
});
