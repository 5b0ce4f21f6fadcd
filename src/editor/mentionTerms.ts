// The names that automatic linking knows, and the characters that may stand
// on either side of a linked name. A name is only linked where it stands as a
// whole word: "Ann" inside "Annabel" or "Joanna" never is.

export interface MentionTerm {
  text: string;
  entityId: string;
  entityType: string;
}

export interface MentionLookup {
  /** Longest first, so the longer of two overlapping names wins. */
  terms: MentionTerm[];
}

export interface TermMatch extends MentionTerm {
  /** Where the term starts in the text it was found in. */
  start: number;
}

/** May stand right before a linked name; the start of a text counts as a space. */
export const MENTION_LEFT_BOUNDARY: ReadonlySet<string> = new Set([
  ' ', '\u00a0', '"', "'", '\u201c', '\u2018', '(', '[', '\u2014', '\u2013', '-', '/',
]);

/**
 * May stand right after a linked name; the end of a text counts as a space.
 * The hyphen is missing on purpose: "Ann-" may be the start of "Ann-Marie".
 */
export const MENTION_RIGHT_BOUNDARY: ReadonlySet<string> = new Set([
  ' ', '\u00a0', '.', ',', ';', ':', '!', '?', '"', "'", '\u201d', '\u2019', ')', ']', '\u2014', '\u2013', '\n',
]);

const MIN_TERM_LENGTH = 2;

interface NamedEntry {
  id: string;
  type: string;
  name: string;
  aliases: readonly string[];
}

export function mentionLookup(entries: readonly NamedEntry[]): MentionLookup {
  const terms: MentionTerm[] = [];
  for (const entry of entries) {
    for (const raw of [entry.name, ...entry.aliases]) {
      const text = raw.trim();
      if (text.length >= MIN_TERM_LENGTH) terms.push({ text, entityId: entry.id, entityType: entry.type });
    }
  }
  // Array.prototype.sort is stable, so equal lengths keep entry and name-before-alias order.
  terms.sort((a, b) => b.text.length - a.text.length);
  return { terms };
}

export function isLeftBoundary(char: string | undefined): boolean {
  return char === undefined || MENTION_LEFT_BOUNDARY.has(char);
}

export function isRightBoundary(char: string | undefined): boolean {
  return char === undefined || MENTION_RIGHT_BOUNDARY.has(char);
}

/** The first term, in lookup order, that the text ends with as a whole word (exact case). */
export function matchTermAtEnd(text: string, lookup: MentionLookup): TermMatch | undefined {
  for (const term of lookup.terms) {
    if (!text.endsWith(term.text)) continue;
    const start = text.length - term.text.length;
    if (isLeftBoundary(start === 0 ? undefined : text[start - 1])) return { ...term, start };
  }
  return undefined;
}
