// "Find names in this scene": every known name standing as a whole word in
// a document becomes a mention of its entry. Text that is already a mention
// is left alone, so a name the author linked by hand is never re-linked.

import { childrenOf, type DocMark, type DocNode } from '../data/content/parseDoc';
import { isLeftBoundary, isRightBoundary, type MentionLookup, type MentionTerm } from './mentionTerms';

interface StartIndex {
  /** Matches any code unit a term starts with: the only places worth a look. */
  firsts: RegExp;
  /** The lengths terms have, longest first. */
  lengths: number[];
  /** Each term's text, with the indexes of the terms spelt so, in lookup order. */
  byText: Map<string, number[]>;
}

const startIndexes = new WeakMap<MentionLookup, StartIndex>();

function startIndex(lookup: MentionLookup): StartIndex {
  let index = startIndexes.get(lookup);
  if (!index) {
    const byText = new Map<string, number[]>();
    const firsts = new Set<number>();
    lookup.terms.forEach((term, i) => {
      firsts.add(term.text.charCodeAt(0));
      const list = byText.get(term.text);
      if (list) list.push(i);
      else byText.set(term.text, [i]);
    });
    // Code units, not characters (no u flag), as the texts' indexes are.
    const units = [...firsts].map((unit) => `\\u${unit.toString(16).padStart(4, '0')}`).join('');
    const lengths = [...new Set(lookup.terms.map((t) => t.text.length))].sort((a, b) => b - a);
    index = { firsts: new RegExp(`[${units}]`, 'g'), lengths, byText };
    startIndexes.set(lookup, index);
  }
  return index;
}

export interface Found {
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

/** A stretch of a text: a name linked to its entry, or text left as it was. */
export interface TextStretch {
  from: number;
  to: number;
  term?: MentionTerm;
}

/**
 * The first term in lookup order that stands as a whole word in text[lo, hi)
 * (its ends count as spaces) is linked where it first does, and the text on
 * either side is scanned the same way. The places of every term are found
 * once per text, not again for every piece.
 */
function scanPiece(text: string, lo: number, hi: number, found: readonly Found[], out: TextStretch[]): void {
  if (lo >= hi) return;
  for (const { term, places } of found) {
    for (const at of places) {
      if (at < lo) continue;
      const end = at + term.text.length;
      if (end > hi) break;
      const before = at === lo ? undefined : text[at - 1];
      const after = end === hi ? undefined : text[end];
      if (!isLeftBoundary(before) || !isRightBoundary(after)) continue;
      scanPiece(text, lo, at, found, out);
      out.push({ from: at, to: end, term });
      scanPiece(text, end, hi, found, out);
      return;
    }
  }
  out.push({ from: lo, to: hi });
}

/**
 * Every place each term stands in the text, overlapping ones included, in
 * lookup order: found in one pass over the text instead of one search per term.
 */
export function termPlaces(text: string, lookup: MentionLookup): Found[] {
  const { firsts, lengths, byText } = startIndex(lookup);
  const places = new Map<number, number[]>();
  firsts.lastIndex = 0;
  for (let hit = firsts.exec(text); hit; hit = firsts.exec(text)) {
    const at = hit.index;
    for (const length of lengths) {
      if (at + length > text.length) continue;
      for (const i of byText.get(text.slice(at, at + length)) ?? []) {
        const list = places.get(i);
        if (list) list.push(at);
        else places.set(i, [at]);
      }
    }
  }
  return [...places.keys()]
    .sort((a, b) => a - b)
    .flatMap((i) => {
      const term = lookup.terms[i];
      const at = places.get(i);
      return term && at ? [{ term, places: at }] : [];
    });
}

/** The stretches a text is cut into where names stand in it, or undefined where none does. */
export function linkedStretches(text: string, lookup: MentionLookup): TextStretch[] | undefined {
  if (text === '' || lookup.terms.length === 0) return undefined;
  const stretches: TextStretch[] = [];
  scanPiece(text, 0, text.length, termPlaces(text, lookup), stretches);
  return stretches.some((stretch) => stretch.term) ? stretches : undefined;
}

function hasMention(node: DocNode): boolean {
  return Array.isArray(node.marks) && node.marks.some((m) => m.type === 'mention');
}

function linkNode(node: DocNode, lookup: MentionLookup): DocNode[] {
  if (node.type === 'text') {
    const text = typeof node.text === 'string' ? node.text : '';
    const stretches = hasMention(node) ? undefined : linkedStretches(text, lookup);
    if (!stretches) return [node];
    return stretches.map(({ from, to, term }) =>
      textNode(text.slice(from, to), term ? [...(node.marks ?? []), mentionOf(term)] : node.marks, node),
    );
  }
  if (!Array.isArray(node.content)) return [node];
  return [{ ...node, content: childrenOf(node).flatMap((child) => linkNode(child, lookup)) }];
}

export function linkNamesInDoc(doc: DocNode, lookup: MentionLookup): DocNode {
  if (lookup.terms.length === 0) return doc;
  return linkNode(doc, lookup)[0] ?? doc;
}
