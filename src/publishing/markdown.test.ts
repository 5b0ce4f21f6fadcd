import { describe, expect, it } from 'vitest';

import type { Block } from './bookDocument';
import { buildDocument } from './buildDocument';
import { DEFAULT_COMPILE_SETTINGS } from '../data/design/compileSettings';
import { documentToMarkdown } from './markdown';
import { chaptersOf, doc, hardBreak, image, link, matterPage, node, p, text } from './testBook';

const markdownOf = (...blocks: Block[]) => documentToMarkdown({ title: '', author: '', blocks, wordCount: 0, sceneCount: 0, chapterCount: 0 });

describe('documentToMarkdown', () => {
  it('writes a small book exactly', () => {
    const book = chaptersOf([
      { title: 'Arrival', scenes: [
        doc(p('She came ', text('home', 'bold', 'italic', link('https://x.org/a')), '.'), node('heading', ['Deep'], { level: 5 })),
        doc(node('verse', ['one', hardBreak, 'two', hardBreak, 'three']), image('m.png', 'A *map*')),
      ] },
      { title: 'Storm', numbered: false, scenes: [doc(node('blockquote', [p('a'), p('b')]), node('orderedList', [node('listItem', [p('x')]), node('listItem', [p('y')])]))] },
    ], 'Night Road', 'Ann Lee');
    const markdown = documentToMarkdown(buildDocument(book, DEFAULT_COMPILE_SETTINGS, [matterPage('Dedication', 'For *you*')]));
    expect(markdown).toBe([
      '# Night Road',
      '',
      '*Ann Lee*',
      '',
      '## Dedication',
      '',
      'For \\*you\\*',
      '',
      '## Chapter 1',
      '',
      '### Arrival',
      '',
      'She came [***home***](https://x.org/a).',
      '',
      '###### Deep',
      '',
      '\\#',
      '',
      'one  \ntwo  \nthree',
      '',
      '![A \\*map\\*](images/m.png)',
      '',
      '## Storm',
      '',
      '> a\n>\n> b',
      '',
      '1. x\n1. y',
      '',
    ].join('\n'));
  });

  it.each([
    ['an address with a space', { text: 'go', href: 'https://x.org/a b' }, '[go](<https://x.org/a b>)'],
    ['an address with parentheses and angle brackets', { text: 'go', href: 'https://x.org/(a)<b>' }, '[go](<https://x.org/(a)%3Cb%3E>)'],
    ['struck, italic text with markup characters', { text: 'a_b`c', strike: true, italic: true }, '*~~a\\_b\\`c~~*'],
  ] as const)('writes %s', (_, run, expected) => {
    expect(markdownOf({ type: 'paragraph', runs: [run] })).toBe(`${expected}\n`);
  });

  it('writes a line break as two spaces and a line feed, and drops empty scene breaks and extra blank lines', () => {
    expect(markdownOf(
      { type: 'paragraph', runs: [{ text: 'a' }, { text: '', break: true }, { text: 'b' }] },
      { type: 'sceneBreak', text: '' },
      { type: 'titlePage', title: 'T', author: '' },
      { type: 'list', ordered: false, items: [[{ text: 'x' }]] },
    )).toBe('a  \nb\n\n# T\n\n- x\n');
  });
});
