import { describe, expect, it } from 'vitest';

import { EMPTY_DOC, isEmptyParagraph, mergeDocs, parseDoc, serializeDoc, type DocNode } from './parseDoc';
import { contentPlainText, docPlainText, flattenContent } from './plainText';
import { bold, paragraphsDoc, storedDoc, text } from '../records/testSupport';

describe('parseDoc', () => {
  it.each<[string, string, DocNode]>([
    ['empty text', '', EMPTY_DOC],
    ['only spaces', '   \n ', EMPTY_DOC],
    ['two lines, the second blank', 'First line\n', paragraphsDoc('First line', '')],
    ['carriage returns and kept spaces', '  a \r\nb', paragraphsDoc('  a ', 'b')],
    ['a brace that is not JSON', '{not json', paragraphsDoc('{not json')],
    ['JSON that is not a document', '{"type":"paragraph"}', paragraphsDoc('{"type":"paragraph"}')],
  ])('reads %s', (_, stored, expected) => {
    expect(parseDoc(stored)).toEqual(expected);
  });

  it('reads stored JSON back as the tree it was written from', () => {
    const doc: DocNode = {
      type: 'doc',
      content: [
        { type: 'heading', attrs: { level: 2 }, content: [text('Title')] },
        { type: 'paragraph', attrs: { align: 'center' }, content: [text('Hi', bold), { type: 'hardBreak' }] },
        { type: 'bundleImage', attrs: { name: 'a.png', alt: '', placement: 'full' } },
      ],
    };
    const stored = serializeDoc(doc);
    expect(stored).not.toMatch(/\s"|":\s/); // compact: no spaces between tokens
    expect(parseDoc(stored)).toEqual(doc);
  });

  it('gives a fresh empty document each time', () => {
    const a = parseDoc('');
    a.content?.push({ type: 'horizontalRule' });
    expect(parseDoc('')).toEqual(EMPTY_DOC);
  });
});

describe('isEmptyParagraph', () => {
  it.each<[string, DocNode, boolean]>([
    ['no content', { type: 'paragraph' }, true],
    ['blank text', { type: 'paragraph', content: [text('  ')] }, true],
    ['untyped child', { type: 'paragraph', content: [{ text: ' ' } as DocNode] }, true],
    ['a hard break', { type: 'paragraph', content: [{ type: 'hardBreak' }] }, false],
    ['words', { type: 'paragraph', content: [text('x')] }, false],
    ['an empty heading', { type: 'heading' }, false],
  ])('%s: %s', (_, node, expected) => {
    expect(isEmptyParagraph(node)).toBe(expected);
  });
});

describe('mergeDocs', () => {
  it('drops the empty paragraphs at the seam only', () => {
    const merged = mergeDocs(storedDoc('', 'One', '', ''), storedDoc('', 'Two', ''));
    expect(parseDoc(merged)).toEqual(paragraphsDoc('', 'One', 'Two', ''));
  });

  it('joins older plain text and gives one empty paragraph for nothing', () => {
    expect(parseDoc(mergeDocs('old line', storedDoc('new')))).toEqual(paragraphsDoc('old line', 'new'));
    expect(parseDoc(mergeDocs('', storedDoc('', '')))).toEqual(EMPTY_DOC);
  });
});

describe('plain-text views', () => {
  const stored = serializeDoc({
    type: 'doc',
    content: [
      { type: 'heading', content: [text('Head')] },
      { type: 'paragraph', content: [text('Hel'), text('lo', bold), { type: 'hardBreak' }, text('there')] },
      { type: 'verse', content: [text('sung')] },
      { type: 'bulletList', content: [{ type: 'listItem', content: [paragraphsDoc('item').content?.[0] as DocNode] }] },
    ],
  });

  it('emits text in order with a line feed after paragraphs and headings only', () => {
    expect(contentPlainText(stored)).toBe('Head\nHellothere\nsungitem\n');
    expect(docPlainText(parseDoc(stored))).toBe(contentPlainText(stored));
  });

  it('places every text node at its offset in the flattened text', () => {
    expect(flattenContent(stored).nodes).toEqual([
      { text: 'Head', start: 0 },
      { text: 'Hel', start: 5 },
      { text: 'lo', start: 8 },
      { text: 'there', start: 10 },
      { text: 'sung', start: 16 },
      { text: 'item', start: 20 },
    ]);
  });

  it.each([
    ['empty', '', { text: '', nodes: [] }],
    ['plain text', 'a\nb', { text: 'a\nb', nodes: [{ text: 'a\nb', start: 0 }] }],
    ['broken JSON', '{"type":"doc",', { text: '', nodes: [] }],
  ])('flattens %s', (_, input, expected) => {
    expect(flattenContent(input)).toEqual(expected);
  });
});
