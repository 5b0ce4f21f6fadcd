// The Markdown read back by the CommonMark reference parser must give the
// document itself: its headings, paragraphs, emphasis, links and scene
// breaks, with every character of the text as the author wrote it.

import { Parser, type Node } from 'commonmark';
import { describe, expect, it } from 'vitest';

import type { Block, Run } from './bookDocument';
import { buildDocument } from './buildDocument';
import { DEFAULT_COMPILE_SETTINGS } from '../data/design/compileSettings';
import { documentToMarkdown } from './markdown';
import { MARKDOWN_TRAP_LINES } from './markdownTraps';
import { chaptersOf, doc, hardBreak, link, node, p, text } from './testBook';

interface Marked { text: string; key: string }

// Runs as stretches of text with the same marks. White space takes the marks
// of the text before it: a reader may show a space just inside or just
// outside an italic stretch alike.
function stretches(chars: Marked[]): string[] {
  const out: Marked[] = [];
  let key = '';
  for (const char of chars) {
    if (char.text.trim() !== '') key = char.key;
    const last = out[out.length - 1];
    if (last?.key === key) last.text += char.text;
    else out.push({ text: char.text, key });
  }
  return out.map((s) => (s.key === '' ? s.text : `{${s.key}}${s.text}`));
}

const keyOf = (run: Pick<Run, 'bold' | 'italic' | 'href'>) =>
  [run.bold === true ? 'b' : '', run.italic === true ? 'i' : '', run.href !== undefined ? `a:${run.href}` : ''].join('');

function expectedRuns(runs: readonly Run[]): string[] {
  return stretches(runs.flatMap((run) => (run.break === true ? [{ text: '\n', key: '' }] : Array.from(run.text, (c) => ({ text: c, key: keyOf(run) })))));
}

function readRuns(parent: Node): string[] {
  const chars: Marked[] = [];
  const walk = (n: Node, marks: Pick<Run, 'bold' | 'italic' | 'href'>) => {
    for (let child = n.firstChild; child; child = child.next) {
      switch (child.type) {
        case 'text':
          for (const c of child.literal ?? '') chars.push({ text: c, key: keyOf(marks) });
          break;
        case 'linebreak':
          chars.push({ text: '\n', key: '' });
          break;
        case 'emph':
          walk(child, { ...marks, italic: true });
          break;
        case 'strong':
          walk(child, { ...marks, bold: true });
          break;
        case 'link':
          walk(child, { ...marks, href: child.destination ?? '' });
          break;
        default:
          // Anything else (a soft break, code, raw HTML, a picture) is not prose.
          chars.push({ text: `<${child.type}>`, key: '' });
      }
    }
  };
  walk(parent, {});
  return stretches(chars);
}

type Read = (string | string[])[];

function readBack(markdown: string): Read[] {
  const blocks: Read[] = [];
  for (let block = new Parser().parse(markdown).firstChild; block; block = block.next) {
    if (block.type === 'heading') blocks.push([`h${String(block.level)}`, readRuns(block)]);
    else if (block.type === 'paragraph') blocks.push(['p', readRuns(block)]);
    else if (block.type === 'block_quote') {
      const paragraphs: Read = ['quote'];
      for (let child = block.firstChild; child; child = child.next) paragraphs.push(readRuns(child));
      blocks.push(paragraphs);
    } else if (block.type === 'list') {
      const items: Read = [block.listType === 'ordered' ? 'ol' : 'ul'];
      for (let item = block.firstChild; item; item = item.next) items.push(item.firstChild ? readRuns(item.firstChild) : []);
      blocks.push(items);
    } else blocks.push([block.type]);
  }
  return blocks;
}

function expected(blocks: readonly Block[]): Read[] {
  return blocks.flatMap((block): Read[] => {
    switch (block.type) {
      case 'titlePage':
        return [['h1', expectedRuns([{ text: block.title }])], ['p', expectedRuns([{ text: block.author, italic: true }])]];
      case 'chapterBreak':
        return [['h2', expectedRuns([{ text: block.heading }])], ...(block.subheading === '' ? [] : [['h3', expectedRuns([{ text: block.subheading }])]])];
      case 'sceneBreak':
        return [['p', expectedRuns([{ text: block.text }])]];
      case 'paragraph':
        return [['p', expectedRuns(block.runs)]];
      case 'heading':
        return [[`h${String(Math.min(6, block.level + 2))}`, expectedRuns(block.runs)]];
      case 'quote':
        return [['quote', ...block.paragraphs.map((q) => expectedRuns(q.runs))]];
      case 'verse':
        return [['p', expectedRuns(block.lines.flatMap((line, i) => (i === 0 ? line : [{ text: '', break: true }, ...line])))]];
      case 'list':
        return [[block.ordered ? 'ol' : 'ul', ...block.items.map(expectedRuns)]];
      default:
        return [[block.type]];
    }
  });
}

const TITLES = ['Łódź & <Nights>', '1990. The Year', '# Hash', 'Chapter #', '*Stars*', '&copy; Copyright', '- Dash'];

describe('the Markdown in a CommonMark reader', () => {
  it('gives every paragraph and title exactly as written', () => {
    const book = chaptersOf(
      TITLES.map((title, i) => ({ title, scenes: i === 0 ? [MARKDOWN_TRAP_LINES.join('\n'), 'After the break.'] : ['Text.'] })),
      'Łódź & <Nights>',
      '<Ann> *Lee*',
    );
    const document = buildDocument(book, DEFAULT_COMPILE_SETTINGS);
    expect(readBack(documentToMarkdown(document))).toEqual(expected(document.blocks));
  });

  it.each([
    ['a scene break "#"', '#'],
    ['a scene break of spaced stars', '* * *'],
    ['a scene break of dashes', '---'],
  ])('keeps %s as its own text', (_, sceneSeparator) => {
    const document = buildDocument(chaptersOf([{ title: 'A', scenes: ['One.', 'Two.'] }]), { ...DEFAULT_COMPILE_SETTINGS, sceneSeparator, titlePage: false });
    expect(readBack(documentToMarkdown(document))).toEqual(expected(document.blocks));
    expect(readBack(documentToMarkdown(document))[3]).toEqual(['p', [sceneSeparator]]);
  });

  it.each([
    ['italic inside a sentence', p('She said ', text('no', 'italic'), '.')],
    ['italic with spaces at its ends', p('a', text(' word ', 'italic'), 'b')],
    ['bold running into bold italic', p(text('bold ', 'bold'), text('and both', 'bold', 'italic'), ' plain')],
    ['italic running into bold italic', p(text('one', 'italic'), text('two', 'italic', 'bold'), '.')],
    ['italic, then bold, inside one word', p('un', text('believ', 'italic'), text('able', 'bold'))],
    ['a link holding italic', p('Go ', text('now', 'italic', link('https://x.org/a')), text(' here', link('https://x.org/a')), '!')],
    ['italic holding a link', p(text('see ', 'italic'), text('there', 'italic', link('https://x.org/b')), text(' too', 'italic'))],
    ['markup characters inside emphasis', p(text('*a_b*', 'bold'), ' [c]')],
    ['line breaks before list and heading markers', p('one', hardBreak, '- two', hardBreak, '# three', hardBreak, '1. four', hardBreak, '  five ')],
    ['a verse with an empty line', node('verse', ['one', hardBreak, hardBreak, '> two'])],
    ['a quotation', node('blockquote', [p('1. a', hardBreak, '- b'), p('# c')])],
    ['a list with markers in its items', node('bulletList', [node('listItem', [p('- a')]), node('listItem', [p('1990. b', hardBreak, '# c')])])],
    ['a numbered list', node('orderedList', [node('listItem', [p('> a')]), node('listItem', [p('  b')])])],
    ['a heading in a scene', node('heading', [text('Deep ', 'italic'), '#'], { level: 2 })],
  ])('keeps %s', (_, content) => {
    const document = buildDocument(chaptersOf([{ title: 'A', scenes: [doc(content)] }]), { ...DEFAULT_COMPILE_SETTINGS, titlePage: false });
    expect(readBack(documentToMarkdown(document))).toEqual(expected(document.blocks));
  });
});
