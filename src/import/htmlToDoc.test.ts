import { describe, expect, it } from 'vitest';

import { htmlBlocksToDocNode, htmlToParagraphNode } from './htmlToDoc';

describe('htmlToParagraphNode', () => {
  it.each([
    ['nested bold and italic', '<p><strong>bold <em>both</em></strong> plain</p>', [
      { type: 'text', text: 'bold ', marks: [{ type: 'bold' }] },
      { type: 'text', text: 'both', marks: [{ type: 'bold' }, { type: 'italic' }] },
      { type: 'text', text: ' plain' },
    ]],
    ['an end tag without its start', 'a</em>b', [{ type: 'text', text: 'a' }, { type: 'text', text: 'b' }]],
    ['a hard break and strike', 'one<br><s>two</s>', [{ type: 'text', text: 'one' }, { type: 'hardBreak' }, { type: 'text', text: 'two', marks: [{ type: 'strike' }] }]],
    ['entities decoded once', '&lt;b&gt; &amp;lt;', [{ type: 'text', text: '<b> &lt;' }]],
    ['other tags dropped, markup inside attributes harmless', '<a href="x" onclick="alert(1)">link</a><img src=x onerror=alert(1)>', [{ type: 'text', text: 'link' }]],
  ])('%s', (_name, html, content) => {
    expect(htmlToParagraphNode(html)).toEqual({ type: 'paragraph', content });
  });

  it('gives an empty paragraph for nothing', () => {
    expect(htmlToParagraphNode('<p></p>')).toEqual({ type: 'paragraph' });
  });
});

describe('htmlBlocksToDocNode', () => {
  const shape = (blocks: string[]) => (htmlBlocksToDocNode(blocks).content ?? []).map((n) => `${n.type}${n.content && n.type.endsWith('List') ? String(n.content.length) : ''}`);
  it.each([
    ['a bullet then a numbered item', ['<li>a</li>', '<li data-ordered="1">b</li>'], ['bulletList1', 'orderedList1']],
    ['two bullets in a row', ['<li>a</li>', '<li>b</li>'], ['bulletList2']],
    ['a paragraph between bullets', ['<li>a</li>', '<p>x</p>', '<li>b</li>'], ['bulletList1', 'paragraph', 'bulletList1']],
    ['no blocks', [], ['paragraph']],
  ])('%s', (_name, blocks, expected) => {
    expect(shape(blocks)).toEqual(expected);
  });
});
