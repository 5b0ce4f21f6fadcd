// Markdown shaped as hand-wrapped manuscripts are: lines of prose with no
// blank line between them, which Markdown reads as one paragraph however
// long it runs; optionally with a mark opened at its start that never
// closes, or with a line break at the end of every line. Used by the tests
// at a size where a reader that costs the square of the paragraph's length
// would not finish, and by the benchmark at two sizes.

export const WRAPPED_LINE = 'The rain had not stopped for three days, and the river was over the fields';

export interface WrappedParagraph {
  markdown: string;
  /** The paragraph's text as the import should read it. */
  text: string;
  lines: number;
}

/** One paragraph of at least `minBytes`: `opener` before its first line, `lineEnd` after every line. */
export function wrappedParagraph(minBytes: number, opener = '', lineEnd = ''): WrappedParagraph {
  const count = Math.ceil(minBytes / (WRAPPED_LINE.length + lineEnd.length + 1));
  const lines = Array.from({ length: count }, () => WRAPPED_LINE);
  return { markdown: `${opener}${lines.join(`${lineEnd}\n`)}\n`, text: `${opener}${lines.join(' ')}`, lines: count };
}

/** Paragraphs of one line each, between blank lines, to at least `minBytes`. */
export function shortParagraphs(minBytes: number): string {
  return `${WRAPPED_LINE}\n\n`.repeat(Math.ceil(minBytes / (WRAPPED_LINE.length + 2)));
}
