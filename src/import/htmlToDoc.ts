// Editor content out of the readers' small HTML blocks: paragraphs with
// bold, italic and strike marks and hard breaks, and flat lists. The HTML is
// walked tag by tag as text, never parsed by the browser, so nothing in an
// imported file can run or load.

import { emptyDoc, type DocMark, type DocNode } from '../data/content/parseDoc';
import { decodeEntities } from './htmlText';

const TAG = /<(\/?)([A-Za-z0-9]+)[^>]*>/g;
const MARK_OF_TAG: Record<string, string> = { strong: 'bold', b: 'bold', em: 'italic', i: 'italic', s: 'strike', strike: 'strike', del: 'strike' };
const LIST_ITEM = /^<li(\s[^>]*)?>([\s\S]*)<\/li>$/;

export function htmlToParagraphNode(html: string): DocNode {
  const nodes: DocNode[] = [];
  const stack: string[] = [];
  let gathered = '';
  const add = () => {
    if (gathered === '') return;
    const marks = [...new Set(stack)].map((type): DocMark => ({ type }));
    nodes.push(marks.length > 0 ? { type: 'text', text: gathered, marks } : { type: 'text', text: gathered });
    gathered = '';
  };
  let at = 0;
  for (const match of html.matchAll(TAG)) {
    gathered += decodeEntities(html.slice(at, match.index));
    at = match.index + match[0].length;
    const name = (match[2] ?? '').toLowerCase();
    const mark = MARK_OF_TAG[name];
    if (name === 'br') {
      add();
      nodes.push({ type: 'hardBreak' });
    } else if (mark !== undefined) {
      add();
      if (match[1] === '') stack.push(mark);
      else if (stack.lastIndexOf(mark) >= 0) stack.splice(stack.lastIndexOf(mark), 1);
    }
  }
  gathered += decodeEntities(html.slice(at));
  add();
  return nodes.length > 0 ? { type: 'paragraph', content: nodes } : { type: 'paragraph' };
}

/** A whole `li` block is a list item; runs of items of one kind make one list. */
export function htmlBlocksToDocNode(blocks: string[]): DocNode {
  const content: DocNode[] = [];
  let openList: DocNode | undefined;
  for (const block of blocks) {
    const item = LIST_ITEM.exec(block);
    if (!item) {
      openList = undefined;
      content.push(htmlToParagraphNode(block));
      continue;
    }
    const kind = (item[1] ?? '').includes('data-ordered') ? 'orderedList' : 'bulletList';
    if (openList?.type !== kind) {
      openList = { type: kind, content: [] };
      content.push(openList);
    }
    openList.content?.push({ type: 'listItem', content: [htmlToParagraphNode(item[2] ?? '')] });
  }
  // The editor needs at least one block; an empty chapter's scene gets an empty paragraph.
  return content.length > 0 ? { type: 'doc', content } : emptyDoc();
}

/** The stored form (JSON text) of the blocks' content. */
export function htmlBlocksToDoc(blocks: string[]): string {
  return JSON.stringify(htmlBlocksToDocNode(blocks));
}
