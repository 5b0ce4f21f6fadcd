// A Markdown file shaped to make a careless pattern slow: chapters whose
// lines hold long runs of white space (and of dashes) in the middle, where a
// pattern anchored at the line's end is tried from every character of the
// run. Used by the test on a small file and by the benchmark at the
// Markdown limit.

const RUN = 50_000;

export interface SpaceRunsFile {
  bytes: Uint8Array;
  chapters: number;
  /** Words of prose in all, for the imported scenes to add up to. */
  words: number;
}

function chapter(n: number): string {
  const spaces = ' '.repeat(RUN);
  const tabs = '\t '.repeat(RUN / 2);
  return [
    `# Chapter ${String(n)}${spaces}`,
    '',
    `She${spaces}waited.`,
    `Then${tabs}ran.${spaces}`,
    '',
    `- bag${spaces}one`,
    `The road ended${'-'.repeat(RUN)}there.`,
    '',
  ].join('\n');
}

/** Chapters until the file is at least `minBytes` long. */
export function spaceRunsMarkdown(minBytes: number): SpaceRunsFile {
  const pieces: string[] = [];
  let length = 0;
  while (length < minBytes) {
    const text = chapter(pieces.length + 1);
    pieces.push(text);
    length += text.length;
  }
  // Per chapter: "She waited. Then ran.", "bag one" and "The road ended---there.".
  return { bytes: new TextEncoder().encode(pieces.join('\n')), chapters: pieces.length, words: pieces.length * 9 };
}
