import { describe, expect, it } from 'vitest';

import { contentBlocks } from './contentBlocks';
import { doc, hardBreak, image, link, node, p, text } from './testBook';

describe('contentBlocks', () => {
  it.each([
    ['empty content', '', []],
    ['plain text with CRLF and a blank line', 'First line\r\n\r\n  Second\r\n', [
      { type: 'paragraph', runs: [{ text: 'First line' }] },
      { type: 'paragraph', runs: [{ text: '  Second' }] },
    ]],
    ['a brace that is not JSON', '{not json', []],
    ['JSON that is not an object', '{"a":', []],
  ])('reads %s', (_, content, blocks) => {
    expect(contentBlocks(content)).toEqual(blocks);
  });

  it('keeps marks in the order they stand and links only to web and mail addresses', () => {
    const blocks = contentBlocks(doc(
      p(text('Go', 'italic', 'bold'), text(' home', link('https://example.com'), 'strike')),
      p(text('run', link('javascript:alert(1)')), text(' file', link('file:///etc/passwd')), text(' mail', link('mailto:a@b.c'))),
      p(text('code', 'code'), text(' Ann', { type: 'mention', attrs: { entityId: 'x' } })),
    ));
    expect(blocks).toEqual([
      { type: 'paragraph', runs: [{ text: 'Go', italic: true, bold: true }, { text: ' home', href: 'https://example.com', strike: true }] },
      { type: 'paragraph', runs: [{ text: 'run' }, { text: ' file' }, { text: ' mail', href: 'mailto:a@b.c' }] },
      { type: 'paragraph', runs: [{ text: 'code' }, { text: ' Ann' }] },
    ]);
    expect(Object.keys(blocks[0]?.type === 'paragraph' ? (blocks[0].runs[0] ?? {}) : {})).toEqual(['text', 'italic', 'bold']);
  });

  it('drops breaks at the ends of a paragraph and a paragraph of breaks only', () => {
    expect(contentBlocks(doc(
      p(hardBreak, hardBreak),
      node('paragraph', [hardBreak, 'a', hardBreak, hardBreak, 'b', hardBreak], { align: 'center' }),
      node('paragraph', ['left'], { align: 'justify' }),
    ))).toEqual([
      { type: 'paragraph', runs: [{ text: 'a' }, { text: '', break: true }, { text: '', break: true }, { text: 'b' }], align: 'center' },
      { type: 'paragraph', runs: [{ text: 'left' }] },
    ]);
  });

  it('reads headings, verse, quotes, lists, pictures and rules', () => {
    const blocks = contentBlocks(doc(
      node('heading', ['Deep'], { level: 4 }),
      node('heading', ['Plain']),
      node('verse', [hardBreak, 'one', hardBreak, 'two', hardBreak, hardBreak]),
      node('verse', [hardBreak]),
      node('blockquote', [node('paragraph', ['said'], { align: 'right' }), p(), node('heading', ['too'])]),
      node('blockquote', [p()]),
      node('bulletList', [node('listItem', [p('a'), p('b')]), node('listItem', [p('c'), node('bulletList', [node('listItem', [p('d')]), node('listItem', [p('e')])])])]),
      node('orderedList', [node('listItem', [p()])]),
      image('pic.png', 'A map', 'wrapLeft'),
      image('odd.png', 7 as unknown as string, 'sideways'),
      image(''),
      node('horizontalRule'),
    ), '');
    expect(blocks).toEqual([
      { type: 'heading', level: 4, runs: [{ text: 'Deep' }] },
      { type: 'heading', level: 2, runs: [{ text: 'Plain' }] },
      { type: 'verse', lines: [[], [{ text: 'one' }], [{ text: 'two' }]] },
      { type: 'quote', paragraphs: [{ runs: [{ text: 'said' }], align: 'right' }, { runs: [{ text: 'too' }] }] },
      { type: 'list', ordered: false, items: [[{ text: 'a' }], [{ text: 'b' }], [{ text: 'c' }], [{ text: 'd' }, { text: 'e' }]] },
      { type: 'image', name: 'pic.png', alt: 'A map', placement: 'wrapLeft' },
      { type: 'image', name: 'odd.png', alt: '', placement: 'full' },
      { type: 'sceneBreak', text: '' },
    ]);
  });

  it('keeps every line of a code block as a paragraph', () => {
    const code = node('codeBlock', ['let a = 1;\n\n  return a;'], { language: 'js' });
    expect(contentBlocks(doc(code))).toEqual([
      { type: 'paragraph', runs: [{ text: 'let a = 1;' }] },
      { type: 'paragraph', runs: [{ text: '  return a;' }] },
    ]);
  });
});
