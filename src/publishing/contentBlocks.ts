// Stored scene and matter content as book blocks.
//
// Content comes from the editor, older versions and hand-edited files, so
// every member is checked before it is used and nothing here throws:
// content that is not a document gives no blocks.

import { capDocDepth, childrenOf, looksLikeJson, nestsTooDeeply, type DocNode } from '../data/content/parseDoc';
import { IMAGE_PLACEMENTS, type Align, type Block, type ImagePlacement, type QuoteParagraph, type Run } from './bookDocument';
import { isSafeHref } from './safeLinks';
import { stripInvalidXmlChars } from './xmlText';

const BREAK: Run = Object.freeze({ text: '', break: true });

function attr(node: DocNode, name: string): unknown {
  return node.attrs?.[name];
}

function alignOf(node: DocNode): Align | undefined {
  const align = attr(node, 'align');
  return align === 'center' || align === 'right' ? align : undefined;
}

function textRun(node: DocNode): Run | undefined {
  const text = typeof node.text === 'string' ? stripInvalidXmlChars(node.text) : '';
  if (text === '') return undefined;
  const run: Run = { text };
  for (const mark of Array.isArray(node.marks) ? node.marks : []) {
    if (mark.type === 'bold') run.bold = true;
    else if (mark.type === 'italic') run.italic = true;
    else if (mark.type === 'strike') run.strike = true;
    else if (mark.type === 'link') {
      const href = mark.attrs?.href;
      if (typeof href === 'string' && isSafeHref(href)) run.href = href;
    }
  }
  return run;
}

function collectRuns(node: DocNode, runs: Run[]): void {
  for (const child of childrenOf(node)) {
    if (child.type === 'text') {
      const run = textRun(child);
      if (run) runs.push(run);
    } else if (child.type === 'hardBreak') {
      runs.push({ ...BREAK });
    } else {
      collectRuns(child, runs);
    }
  }
}

/** The node's text runs, without line breaks at either end. */
export function inlineRuns(node: DocNode): Run[] {
  const runs: Run[] = [];
  collectRuns(node, runs);
  let start = 0;
  let end = runs.length;
  while (start < end && runs[start]?.break === true) start += 1;
  while (end > start && runs[end - 1]?.break === true) end -= 1;
  return runs.slice(start, end);
}

function collectLines(node: DocNode, lines: Run[][]): void {
  for (const child of childrenOf(node)) {
    if (child.type === 'text') {
      const run = textRun(child);
      if (run) lines.at(-1)?.push(run);
    } else if (child.type === 'hardBreak') {
      lines.push([]);
    } else {
      collectLines(child, lines);
    }
  }
}

/** One list of runs per line; empty lines at the end are dropped, but one line always remains. */
export function verseLines(node: DocNode): Run[][] {
  const lines: Run[][] = [[]];
  collectLines(node, lines);
  while (lines.length > 1 && lines.at(-1)?.length === 0) lines.pop();
  return lines;
}

function paragraph(runs: Run[], align?: Align): Block {
  return align ? { type: 'paragraph', runs, align } : { type: 'paragraph', runs };
}

function plainTextText(node: DocNode): string {
  if (node.type === 'text') return typeof node.text === 'string' ? node.text : '';
  if (node.type === 'hardBreak') return '\n';
  return childrenOf(node).map(plainTextText).join('');
}

function lineParagraphs(text: string): Block[] {
  return text
    .split('\n')
    .map((line) => stripInvalidXmlChars(line.replace(/\r$/, '')))
    .filter((line) => line.trim() !== '')
    .map((line) => paragraph([{ text: line }]));
}

function quoteBlock(node: DocNode): Block | undefined {
  const paragraphs: QuoteParagraph[] = [];
  for (const child of childrenOf(node)) {
    const runs = inlineRuns(child);
    if (runs.length === 0) continue;
    const align = alignOf(child);
    paragraphs.push(align ? { runs, align } : { runs });
  }
  return paragraphs.length > 0 ? { type: 'quote', paragraphs } : undefined;
}

function listBlock(node: DocNode, ordered: boolean): Block | undefined {
  const items: Run[][] = [];
  for (const item of childrenOf(node)) {
    for (const child of childrenOf(item)) {
      const runs = inlineRuns(child);
      if (runs.length > 0) items.push(runs);
    }
  }
  return items.length > 0 ? { type: 'list', ordered, items } : undefined;
}

function imageBlock(node: DocNode): Block | undefined {
  const name = attr(node, 'name');
  if (typeof name !== 'string' || name === '') return undefined;
  const alt = attr(node, 'alt');
  const placement = attr(node, 'placement');
  return {
    type: 'image',
    name,
    alt: typeof alt === 'string' ? stripInvalidXmlChars(alt) : '',
    placement: IMAGE_PLACEMENTS.includes(placement as ImagePlacement) ? (placement as ImagePlacement) : 'full',
  };
}

function walk(node: DocNode, separator: string, blocks: Block[]): void {
  for (const child of childrenOf(node)) {
    const add = (block: Block | undefined) => {
      if (block) blocks.push(block);
    };
    switch (child.type) {
      case 'paragraph': {
        const runs = inlineRuns(child);
        if (runs.length > 0) blocks.push(paragraph(runs, alignOf(child)));
        break;
      }
      case 'heading': {
        const runs = inlineRuns(child);
        const level = Number(attr(child, 'level') ?? 2);
        if (runs.length > 0) blocks.push({ type: 'heading', level: Number.isInteger(level) && level >= 0 && level <= 255 ? level : 2, runs });
        break;
      }
      case 'verse': {
        const lines = verseLines(child);
        if (lines.some((line) => line.length > 0)) blocks.push({ type: 'verse', lines });
        break;
      }
      case 'bundleImage':
        add(imageBlock(child));
        break;
      case 'blockquote':
        add(quoteBlock(child));
        break;
      case 'bulletList':
      case 'orderedList':
        add(listBlock(child, child.type === 'orderedList'));
        break;
      case 'horizontalRule':
        blocks.push({ type: 'sceneBreak', text: separator });
        break;
      case 'codeBlock':
        // Exports have no code style; each line stays, as a plain paragraph.
        blocks.push(...lineParagraphs(plainTextText(child)));
        break;
      default:
        walk(child, separator, blocks);
    }
  }
}

/** Blocks of stored content: JSON of the editor's document, or older plain text read line by line. */
export function contentBlocks(content: string, separator = '#'): Block[] {
  if (content === '') return [];
  if (!looksLikeJson(content)) return lineParagraphs(content);
  let root: unknown;
  try {
    root = JSON.parse(content);
  } catch {
    return [];
  }
  if (typeof root !== 'object' || root === null || Array.isArray(root)) return [];
  const blocks: Block[] = [];
  // A crafted document may nest deeper than the walk can recurse.
  walk(nestsTooDeeply(content) ? capDocDepth(root as DocNode) : (root as DocNode), separator, blocks);
  return blocks;
}
