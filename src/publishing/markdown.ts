// The book document as Markdown, for the author's own use and for readers
// that take plain text.
//
// The text must read back exactly as written in any CommonMark reader, so
// everything that could start markup is escaped: characters that mean
// something anywhere in a line (emphasis, code, links, raw HTML, entity
// references), and at the start of a line whatever opens a block (a heading,
// a quotation, a list item, a rule). White space at either end of a line,
// which a reader strips, is written as a character reference.

import type { Block, BookDocument, Run } from './bookDocument';

// A backslash escapes any ASCII punctuation character; an ampersand matters
// only where it would begin an entity or character reference.
const INLINE_MARKUP = /[\\`*_[\]<~]|&(?=#?[0-9A-Za-z]+;)/g;
// At the start of a line: "#", ">", "-", "+" and "=" open headings,
// quotations, list items, rules and underlined headings; digits followed by
// a full stop or a parenthesis open a numbered list.
const LINE_START_MARKUP = /^(?:[#>+=-]|(\d+)(?=[.)]))/;

function escapeMarkdown(text: string): string {
  return text.replace(INLINE_MARKUP, '\\$&');
}

const characterReference = (char: string) => `&#${String(char.codePointAt(0) ?? 32)};`;

/** One finished line: its opening markup escaped and its outer white space kept. */
function guardLine(line: string): string {
  let guarded = line.replace(/^[ \t]/, characterReference);
  if (guarded === line) guarded = line.replace(LINE_START_MARKUP, (mark, digits?: string) => (digits === undefined ? `\\${mark}` : `${digits}\\`));
  return guarded.replace(/[ \t]$/, characterReference);
}

// An address with white space or parentheses would end the link early, so
// it goes between angle brackets, inside which only < and > need encoding.
function linkTarget(href: string): string {
  if (!/[\s()]/.test(href)) return href;
  return `<${href.replaceAll('<', '%3C').replaceAll('>', '%3E')}>`;
}

type Mark = 'bold' | 'italic' | 'strike' | { href: string };

const sameMark = (a: Mark, b: Mark) => a === b || (typeof a === 'object' && typeof b === 'object' && a.href === b.href);

// Outermost first: a link holds its emphasis, bold holds italic, italic holds strike.
function marksOf(run: Run): Mark[] {
  const marks: Mark[] = [];
  if (run.href !== undefined) marks.push({ href: run.href });
  if (run.bold === true) marks.push('bold');
  if (run.italic === true) marks.push('italic');
  if (run.strike === true) marks.push('strike');
  return marks;
}

const opener = (mark: Mark) => (typeof mark === 'object' ? '[' : mark === 'bold' ? '**' : mark === 'italic' ? '*' : '~~');
const closer = (mark: Mark) => (typeof mark === 'object' ? `](${linkTarget(mark.href)})` : opener(mark));

/**
 * The runs of one line. A mark that several runs share spans them all, so
 * delimiters never meet in the middle of a word; white space at the ends of
 * a marked stretch stays outside its delimiters, where a reader would
 * otherwise refuse them as emphasis.
 */
function lineMarkdown(runs: readonly Run[]): string {
  let out = '';
  const open: Mark[] = [];
  // Opened but not yet written: they go after the white space that follows.
  let pending: Mark[] = [];
  const close = (mark: Mark) => {
    const waiting = pending.findIndex((m) => sameMark(m, mark));
    if (waiting >= 0) {
      pending.splice(waiting, 1);
      return;
    }
    const space = /[ \t]*$/.exec(out)?.[0] ?? '';
    out = `${out.slice(0, out.length - space.length)}${closer(mark)}${space}`;
  };
  for (const run of runs) {
    if (run.text === '') continue;
    const marks = marksOf(run);
    let keep = 0;
    while (keep < open.length && marks.some((m) => sameMark(m, open[keep] as Mark))) keep += 1;
    for (const mark of open.splice(keep).reverse()) close(mark);
    for (const mark of marks) {
      if (open.some((m) => sameMark(m, mark))) continue;
      open.push(mark);
      pending.push(mark);
    }
    const text = escapeMarkdown(run.text);
    const space = /^[ \t]*/.exec(text)?.[0] ?? '';
    if (space.length === text.length) {
      out += text;
      continue;
    }
    out += `${space}${pending.map(opener).join('')}${text.slice(space.length)}`;
    pending = [];
  }
  for (const mark of open.reverse()) close(mark);
  return out;
}

/** The runs of a block as lines: a line break run ends one line and starts the next. */
function runLines(runs: readonly Run[]): string[] {
  const lines: Run[][] = [[]];
  for (const run of runs) {
    if (run.break === true) lines.push([]);
    else lines[lines.length - 1]?.push(run);
  }
  return lines.map((line) => guardLine(lineMarkdown(line)));
}

// A line break is two spaces before the line feed, except after an empty
// line, which spaces alone would turn into a paragraph's end: there the
// break is a backslash. Continuation lines are indented under the marker
// that began the first.
function joinLines(lines: readonly string[], indent = ''): string {
  return lines.map((line, i) => (i === lines.length - 1 ? line : `${line === '' ? '\\' : `${line}  `}\n${indent}`)).join('');
}

export function runsMarkdown(runs: readonly Run[]): string {
  return joinLines(runLines(runs));
}

/** A heading is one line; number signs at its end would be read as its closing sequence. */
function headingMarkdown(level: number, runs: readonly Run[]): string {
  const line = runLines(runs.map((run) => (run.break === true ? { text: ' ' } : run))).join('');
  return `${'#'.repeat(level)} ${line.replace(/#+(?=[ \t]*$)/, '\\$&')}`;
}

const heading = (level: number, text: string) => headingMarkdown(level, [{ text }]);

function blockMarkdown(block: Block): string {
  switch (block.type) {
    case 'titlePage':
      return block.author === '' ? `${heading(1, block.title)}\n` : `${heading(1, block.title)}\n\n${runsMarkdown([{ text: block.author, italic: true }])}\n`;
    case 'partBreak':
      return heading(1, block.text);
    case 'matterBreak':
      return heading(2, block.title);
    case 'chapterBreak':
      return block.subheading === '' ? heading(2, block.heading) : `${heading(2, block.heading)}\n\n${heading(3, block.subheading)}`;
    case 'sceneBreak':
      // The separator as the author typed it, on a line of its own: "#" is a
      // manuscript's scene break, not an empty heading.
      return block.text === '' ? '' : runsMarkdown([{ text: block.text }]);
    case 'paragraph':
      return runsMarkdown(block.runs);
    case 'heading':
      return headingMarkdown(Math.min(6, block.level + 2), block.runs);
    case 'quote':
      return block.paragraphs.map((paragraph) => `> ${joinLines(runLines(paragraph.runs), '> ')}`).join('\n>\n');
    case 'verse':
      return joinLines(block.lines.map((line) => guardLine(lineMarkdown(line))));
    case 'list': {
      const marker = block.ordered ? '1. ' : '- ';
      return block.items.map((item) => `${marker}${joinLines(runLines(item), ' '.repeat(marker.length))}`).join('\n');
    }
    case 'image':
      return `![${escapeMarkdown(block.alt)}](${linkTarget(`images/${block.name}`)})`;
  }
}

export function documentToMarkdown(document: BookDocument): string {
  const text = document.blocks.map(blockMarkdown).join('\n\n').replace(/\n{3,}/g, '\n\n').trim();
  return `${text}\n`;
}
