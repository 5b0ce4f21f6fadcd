// "Find names in this scene": every known name standing as a whole word in
// a document becomes a mention of its entry. Text that is already a mention
// is left alone, so a name the author linked by hand is never re-linked.

import { childrenOf, type DocMark, type DocNode } from '../data/content/parseDoc';
import { isLeftBoundary, isRightBoundary, type MentionLookup, type MentionTerm } from './mentionTerms';

/** Every place the term stands in the text, overlapping ones included, in order. */
function placesOf(text: string, term: string): number[] {
  const places: number[] = [];
  for (let at = text.indexOf(term); at >= 0; at = text.indexOf(term, at + 1)) places.push(at);
  return places;
}

interface Found {
  term: MentionTerm;
  places: number[];
}

function textNode(text: string, marks: readonly DocMark[] | undefined, base: DocNode): DocNode {
  const { marks: _old, text: _text, ...rest } = base;
  return marks && marks.length > 0 ? { ...rest, text, marks: [...marks] } : { ...rest, text };
}

function mentionOf(term: MentionTerm): DocMark {
  return { type: 'mention', attrs: { entityId: term.entityId, entityType: term.entityType } };
}

/**
 * The first term in lookup order that stands as a whole word in text[lo, hi)
 * (its ends count as spaces) is linked where it first does, and the text on
 * either side is scanned the same way. The places of every term are found
 * once per text node, not again for every piece.
 */
function scanPiece(text: string, lo: number, hi: number, found: readonly Found[], node: DocNode): DocNode[] {
  if (lo >= hi) return [];
  for (const { term, places } of found) {
    for (const at of places) {
      if (at < lo) continue;
      const end = at + term.text.length;
      if (end > hi) break;
      const before = at === lo ? undefined : text[at - 1];
      const after = end === hi ? undefined : text[end];
      if (!isLeftBoundary(before) || !isRightBoundary(after)) continue;
      return [
        ...scanPiece(text, lo, at, found, node),
        textNode(text.slice(at, end), [...(node.marks ?? []), mentionOf(term)], node),
        ...scanPiece(text, end, hi, found, node),
      ];
    }
  }
  return [textNode(text.slice(lo, hi), node.marks, node)];
}

function scanText(text: string, node: DocNode, lookup: MentionLookup): DocNode[] {
  const found: Found[] = [];
  for (const term of lookup.terms) {
    const places = placesOf(text, term.text);
    if (places.length > 0) found.push({ term, places });
  }
  return scanPiece(text, 0, text.length, found, node);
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

/**
 * The pieces one text node becomes, or undefined when no name stands in it:
 * the editor replaces only the text that changes, and the paragraphs
 * without a name keep their drawing.
 */
export function linkTextNode(node: DocNode, lookup: MentionLookup): DocNode[] | undefined {
  const pieces = linkNode(node, lookup);
  return pieces.some(hasMention) && !hasMention(node) ? pieces : undefined;
}

export function linkNamesInDoc(doc: DocNode, lookup: MentionLookup): DocNode {
  if (lookup.terms.length === 0) return doc;
  return linkNode(doc, lookup)[0] ?? doc;
}
