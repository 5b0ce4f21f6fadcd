// The words the spelling check looks at, cut from a document's stored
// content.
//
// Unlike the search's flattened text, a line break, a picture or a mention
// stands between the words on either side of it, and every block ends its
// line, so the last word of one verse line never runs into the first of the
// next.

import { childrenOf, looksLikeJson, parseStoredDoc, type DocNode } from '../../data/content/parseDoc';

/** One word found in a document, `offset` being where it starts in the checked text. */
export interface SpellingWord {
  word: string;
  documentId: string;
  offset: number;
}

/** A letter, then letters (with their combining marks), apostrophes and hyphens. */
export const WORD_PATTERN = /\p{L}[\p{L}\p{M}'’-]*/gu;

const EDGE_APOSTROPHES = /^['’]+|['’]+$/g;

export function trimApostrophes(word: string): string {
  return word.replace(EDGE_APOSTROPHES, '');
}

/** One-letter words are never checked (a letter beyond the first plane takes two code units). */
export function isSkippedWord(word: string): boolean {
  return word.length < 2 || (word.length === 2 && (word.codePointAt(0) ?? 0) > 0xffff);
}

function walk(node: DocNode, parts: string[]): void {
  if (node.type === 'text') {
    if (typeof node.text === 'string') parts.push(node.text);
    return;
  }
  const children = childrenOf(node);
  if (children.length === 0) {
    // A leaf that is not text: a hard break, a picture, a mention.
    if (node.type === 'hardBreak') parts.push('\n');
    else if (node.type !== 'paragraph' && node.type !== 'heading') parts.push(' ');
  }
  for (const child of children) walk(child, parts);
  if (node.type !== 'doc' && (children.length > 0 || node.type === 'paragraph' || node.type === 'heading')) {
    parts.push('\n');
  }
}

/** The text a document is checked in; older plain text is checked as it is. */
export function spellingPlainText(stored: string): string {
  if (stored === '') return '';
  if (!looksLikeJson(stored)) return stored;
  const doc = parseStoredDoc(stored);
  if (doc === undefined) return '';
  const parts: string[] = [];
  walk(doc, parts);
  return parts.join('');
}

/**
 * Calls visit(word, offset) for each word of a checked text, in order. A
 * whole book is checked through this without a record per word.
 */
export function forEachWord(text: string, visit: (word: string, offset: number) => void): void {
  const pattern = new RegExp(WORD_PATTERN);
  for (let match = pattern.exec(text); match !== null; match = pattern.exec(text)) {
    // The pattern starts at a letter, so trimming only ever shortens the end.
    const last = match[0].at(-1);
    const word = last === "'" || last === '’' ? trimApostrophes(match[0]) : match[0];
    if (!isSkippedWord(word)) visit(word, match.index);
  }
}

export function documentWords(document: { id: string; content: string }): SpellingWord[] {
  const words: SpellingWord[] = [];
  forEachWord(spellingPlainText(document.content), (word, offset) => words.push({ word, documentId: document.id, offset }));
  return words;
}
