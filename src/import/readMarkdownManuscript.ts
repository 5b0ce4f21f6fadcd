// Reads a Markdown manuscript into paragraphs. Only what a novel uses is
// understood: headings, emphasis, lists and scene-break lines; code and
// quotes come in as ordinary text.

import { headingStyleName, newImportParagraph, type ImportParagraph, type ReadManuscript } from './importParagraph';
import { markdownInline } from './markdownInline';

export const CODE_WARNING = 'Code blocks were brought in as ordinary paragraphs.';

const FENCE = /^ {0,3}(```|~~~)/;
const SETEXT = /^ {0,3}(=+|-{2,}) *$/;
// The text after the marks runs to the end of the line whatever it holds, so
// a pattern can never give the white space back one character at a time.
const ATX = /^(#{1,6})\s+([\s\S]+)$/;
const NUMBERED = /^ {0,3}\d{1,3}[.)]\s+([\s\S]+)$/;
const BULLET = /^ {0,3}[-*+]\s+([\s\S]+)$/;
const QUOTE = /^ {0,3}> ?(.*)$/;
const SCENE_BREAK_LINE = /^\s*\*\s*\*\s*\*[\s*]*$/;
const FRONT_MATTER = /^---\n[\s\S]*?\n---(\n|$)/;

function normalise(bytes: Uint8Array): string {
  const text = new TextDecoder('utf-8').decode(bytes);
  return text.replace(/\r\n?/g, '\n').replace(FRONT_MATTER, '');
}

// `trimEnd` removes what `\s` matches, in one pass from the end; a pattern
// anchored at the end would be tried from every space of a long run.
function trimLine(line: string): string {
  const trimmed = line.trimEnd();
  const hardBreak = line.length - trimmed.length >= 2;
  return hardBreak && trimmed !== '' ? `${trimmed}  ` : trimmed;
}

/** A backslash at the end of a line that no other backslash escapes. */
function endsInBackslash(line: string): boolean {
  let count = 0;
  while (count < line.length && line.charAt(line.length - 1 - count) === '\\') count += 1;
  return count % 2 === 1;
}

// A line break is two spaces at the end of a line, or a backslash there, as
// in any CommonMark reader; the last line of a paragraph has none. Marks are
// read over the whole paragraph, so emphasis may open on one line and close
// on a later one: a plain line end is a space, a line break a line feed
// until the marks are read.
//
// The pieces are joined once at the end: a string grown line by line and
// asked about its last character each time is copied whole at every
// question, which makes a long paragraph of hand-wrapped lines cost the
// square of its length.
function gathered(lines: string[]): ImportParagraph | undefined {
  const pieces: string[] = [];
  let lineStart = true;
  lines.forEach((line, i) => {
    const last = i === lines.length - 1;
    const backslash = !last && endsInBackslash(line);
    const content = (backslash ? line.slice(0, -1) : line).trim();
    const br = !last && (backslash || line.endsWith('  '));
    if (content === '' && !br) return;
    pieces.push(`${lineStart ? '' : ' '}${content}${br ? '\n' : ''}`);
    lineStart = br;
  });
  const inline = markdownInline(pieces.join(''));
  const text = inline.text.replaceAll('\n', ' ').trim();
  if (text === '') return undefined;
  const html = inline.html.replaceAll('\n', '<br> ').replace(/<br> $/, '<br>');
  const whole = lines.join(' ').trim();
  const bold = whole.length > 4 && whole.startsWith('**') && whole.endsWith('**');
  return newImportParagraph({ text, html, bold });
}

function single(line: string, fields: Partial<ImportParagraph>, wrap?: (html: string) => string): ImportParagraph {
  const { html, text } = markdownInline(line.trim());
  return newImportParagraph({ text: text.trim(), html: wrap ? wrap(html) : html, ...fields });
}

/**
 * A title heading over a line wholly in italics reads as two plain lines. The
 * first keeps its level, which still tells the book's title from a line of
 * prose.
 */
function unstyleTitleOverSubtitle(paragraphs: ImportParagraph[]): void {
  const [first, second] = paragraphs;
  if (first?.styleName !== 'Heading 1' || !second) return;
  if (!/^<em>[^<]*<\/em>$/.test(second.html)) return;
  first.styleName = undefined;
  second.styleName = undefined;
}

export function readMarkdownManuscript(bytes: Uint8Array): ReadManuscript {
  const paragraphs: ImportParagraph[] = [];
  const warnings: string[] = [];
  let lines: string[] = [];
  let code = false;
  const end = () => {
    const paragraph = gathered(lines);
    if (paragraph) paragraphs.push(paragraph);
    lines = [];
  };
  for (const raw of normalise(bytes).split('\n')) {
    const line = trimLine(raw);
    if (FENCE.test(line)) {
      code = !code;
      if (!warnings.includes(CODE_WARNING)) warnings.push(CODE_WARNING);
      continue;
    }
    if (code) { lines.push(line); continue; }
    if (line === '') { end(); continue; }
    const setext = SETEXT.exec(line);
    if (setext && lines.length === 1) {
      const heading = lines[0] ?? '';
      lines = [];
      const level = setext[1]?.startsWith('=') === true ? 1 : 2;
      paragraphs.push(single(heading, { styleName: headingStyleName(level), headingLevel: level }));
      continue;
    }
    const atx = ATX.exec(line);
    if (atx) {
      end();
      const level = atx[1]?.length ?? 1;
      paragraphs.push(single(atx[2] ?? '', { styleName: headingStyleName(level), headingLevel: level }));
      continue;
    }
    if (SCENE_BREAK_LINE.test(line)) { lines.push(line); continue; }
    const item = NUMBERED.exec(line) ?? BULLET.exec(line);
    if (item) {
      end();
      const open = NUMBERED.test(line) ? '<li data-ordered="1">' : '<li>';
      paragraphs.push(single(item[1] ?? '', {}, (html) => `${open}${html}</li>`));
      continue;
    }
    const quote = QUOTE.exec(line);
    if (quote) {
      const text = quote[1] ?? '';
      if (text.trim() === '') end();
      else lines.push(text);
      continue;
    }
    lines.push(line);
  }
  end();
  unstyleTitleOverSubtitle(paragraphs);
  return { paragraphs, warnings, notes: [] };
}
