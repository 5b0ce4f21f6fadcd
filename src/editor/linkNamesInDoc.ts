// "Find names in this scene": every known name standing as a whole word in
// a document becomes a mention of its entry. Text that is already a mention
// is left alone, so a name the author linked by hand is never re-linked.

import { childrenOf, type DocMark, type DocNode } from '../data/content/parseDoc';
import { isLeftBoundary, isRightBoundary, type MentionLookup, type MentionTerm } from './mentionTerms';

function boundedIndex(text: string, term: string): number {
  let from = 0;
  for (;;) {
    const at = text.indexOf(term, from);
    if (at < 0) return -1;
    const before = at === 0 ? undefined : text[at - 1];
    const after = at + term.length === text.length ? undefined : text[at + term.length];
    if (isLeftBoundary(before) && isRightBoundary(after)) return at;
    from = at + 1;
  }
}

function textNode(text: string, marks: readonly DocMark[] | undefined, base: DocNode): DocNode {
  const { marks: _old, text: _text, ...rest } = base;
  return marks && marks.length > 0 ? { ...rest, text, marks: [...marks] } : { ...rest, text };
}

function mentionOf(term: MentionTerm): DocMark {
  return { type: 'mention', attrs: { entityId: term.entityId, entityType: term.entityType } };
}

function scanText(text: string, node: DocNode, lookup: MentionLookup): DocNode[] {
  if (text === '') return [];
  for (const term of lookup.terms) {
    const at = boundedIndex(text, term.text);
    if (at < 0) continue;
    const end = at + term.text.length;
    return [
      ...scanText(text.slice(0, at), node, lookup),
      textNode(text.slice(at, end), [...(node.marks ?? []), mentionOf(term)], node),
      ...scanText(text.slice(end), node, lookup),
    ];
  }
  return [textNode(text, node.marks, node)];
}

function hasMention(node: DocNode): boolean {
  return Array.isArray(node.marks) && node.marks.some((m) => m.type === 'mention');
}

function linkNode(node: DocNode, lookup: MentionLookup): DocNode[] {
  if (node.type === 'text') {
    const text = typeof node.text === 'string' ? node.text : '';
    if (text === '' || hasMention(node)) return [node];
    return scanText(text, node, lookup);
  }
  if (!Array.isArray(node.content)) return [node];
  return [{ ...node, content: childrenOf(node).flatMap((child) => linkNode(child, lookup)) }];
}

export function linkNamesInDoc(doc: DocNode, lookup: MentionLookup): DocNode {
  if (lookup.terms.length === 0) return doc;
  return linkNode(doc, lookup)[0] ?? doc;
}
