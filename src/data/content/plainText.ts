// Plain-text views of stored documents, used for counting and searching.
//
// Both views emit the text of `text` nodes in document order and a line feed
// after each paragraph and heading; every other node adds nothing of its own
// (a hard break and a verse block included). Offsets are UTF-16 code units,
// the units of JavaScript strings and of the find engine.

import { childrenOf, looksLikeJson, parseStoredDoc, type DocNode } from './parseDoc';

export interface FlatNode {
  text: string;
  /** Offset of the node's text in the flattened text. */
  start: number;
}

export interface FlatContent {
  text: string;
  nodes: FlatNode[];
}

function walk(node: DocNode, parts: string[], nodes: FlatNode[] | undefined, offset: number): number {
  let at = offset;
  if (node.type === 'text') {
    if (typeof node.text === 'string' && node.text !== '') {
      nodes?.push({ text: node.text, start: at });
      parts.push(node.text);
      at += node.text.length;
    }
    return at;
  }
  for (const child of childrenOf(node)) at = walk(child, parts, nodes, at);
  if (node.type === 'paragraph' || node.type === 'heading') {
    parts.push('\n');
    at += 1;
  }
  return at;
}

export function docPlainText(doc: DocNode): string {
  const parts: string[] = [];
  walk(doc, parts, undefined, 0);
  return parts.join('');
}

/**
 * The flattened text of stored content with the place of every text node.
 * Older plain text is one node holding the whole text; JSON that does not
 * parse holds nothing.
 */
export function flattenContent(stored: string): FlatContent {
  if (stored === '') return { text: '', nodes: [] };
  if (!looksLikeJson(stored)) return { text: stored, nodes: [{ text: stored, start: 0 }] };
  const doc = parseStoredDoc(stored);
  if (doc === undefined) return { text: '', nodes: [] };
  const parts: string[] = [];
  const nodes: FlatNode[] = [];
  walk(doc, parts, nodes, 0);
  return { text: parts.join(''), nodes };
}

export function contentPlainText(stored: string): string {
  return flattenContent(stored).text;
}
