// Replacing matches inside stored documents and plain strings.
//
// The replacement is inserted exactly as the author typed it: a dollar sign
// or backslash stands for itself, so `$&` and `$$` arrive literally. Matches
// are numbered 0, 1, 2 … in document order, text node by text node, each
// node searched from its own start; the editor's highlighting and the search
// panel count them the same way, so the n-th match shown is the one replaced.
//
// A text node that a replacement leaves empty is dropped, and a block left
// with no children loses its `content` member: the editor refuses to load a
// document holding an empty text node.

import { countMatches, globalExpression, scanMatches } from './buildSearchRegExp';
import { childrenOf, type DocNode } from './parseDoc';

export function replaceInText(text: string, expression: RegExp, replacement: string): string {
  const re = globalExpression(expression);
  re.lastIndex = 0;
  return text.replace(re, () => replacement);
}

type TextRewrite = (text: string) => string | undefined;

/**
 * Rebuilds the tree with each text node passed through rewrite (undefined
 * keeps the node); unchanged subtrees are shared with the input.
 */
function mapTextNodes(node: DocNode, rewrite: TextRewrite): DocNode | null | undefined {
  if (node.type === 'text') {
    if (typeof node.text !== 'string') return undefined;
    const next = rewrite(node.text);
    if (next === undefined) return undefined;
    return next === '' ? null : { ...node, text: next };
  }
  if (!Array.isArray(node.content)) return undefined;
  let changed = false;
  const content: DocNode[] = [];
  for (const child of childrenOf(node)) {
    const next = mapTextNodes(child, rewrite);
    if (next === undefined) content.push(child);
    else {
      changed = true;
      if (next !== null) content.push(next);
    }
  }
  if (!changed) return undefined;
  if (content.length > 0) return { ...node, content };
  const { content: _emptied, ...rest } = node;
  return rest;
}

export function replaceAllInDoc(
  doc: DocNode,
  expression: RegExp,
  replacement: string,
): { doc: DocNode; count: number } {
  let count = 0;
  const next = mapTextNodes(doc, (text) => {
    const found = countMatches(text, expression);
    if (found === 0) return undefined;
    count += found;
    return replaceInText(text, expression, replacement);
  });
  return { doc: next ?? doc, count };
}

export function replaceNthInDoc(
  doc: DocNode,
  expression: RegExp,
  replacement: string,
  n: number,
): { doc: DocNode; replaced: boolean } {
  if (!Number.isInteger(n) || n < 0) return { doc, replaced: false };
  let seen = 0;
  let replaced = false;
  const next = mapTextNodes(doc, (text) => {
    if (replaced) return undefined;
    let result: string | undefined;
    scanMatches(text, expression, (index, matched) => {
      if (seen++ < n) return true;
      result = text.slice(0, index) + replacement + text.slice(index + matched.length);
      return false;
    });
    if (result !== undefined) replaced = true;
    return result;
  });
  return { doc: next ?? doc, replaced };
}
