// The ebook's stylesheet, written from the book look, and the @font-face
// rules of the book faces.

import { bookFont, faceVariants, FONT_SUBSET_RANGES, fontFileName, type FontSubset } from '../data/design/bookFonts';
import { fontsOfLook, type HeadingCase, type Look } from '../data/design/look';

export const FONT_ASSET_PREFIX = '/fonts/';

function caseRules(headingCase: HeadingCase): string {
  if (headingCase === 'upper') return ' text-transform: uppercase; letter-spacing: 0.08em;';
  if (headingCase === 'smallcaps') return ' font-variant: small-caps; letter-spacing: 0.06em;';
  return '';
}

const num = (value: number) => String(value);
const stack = (id: string) => bookFont(id).stack;

function initialRule(look: Look): string {
  const { dropCap, dropCapLines, dropCapFontId } = look.chapter;
  if (dropCap === 'none') return '';
  const size = (dropCapLines * look.body.lineHeight).toFixed(2);
  const face = `font-family: ${stack(dropCapFontId)}; font-size: ${size}em; line-height: 0.85;`;
  return dropCap === 'raised'
    ? `.initial { ${face} vertical-align: baseline; padding-right: 0.04em; }`
    : `.initial { float: left; ${face} padding-right: 0.06em; margin-top: 0.02em; }`;
}

/**
 * Display titles wrap between words; a word still wider than the page (its
 * heading is set smaller for that where the reader allows) breaks rather than
 * running past the edge.
 */
const TITLE_WRAP = ' overflow-wrap: break-word;';

export function bookStylesheet(look: Look): string {
  const { body, chapter, part, titlePage } = look;
  return `
/* Display titles wrap between words. Each heading carries a size that sets
   its longest word smaller on a page too narrow for it; a reader that cannot
   follow that breaks the word rather than let it run past the edge. */
body { font-family: ${stack(body.fontId)}; font-size: ${num(body.sizeEm)}em; line-height: ${num(body.lineHeight)}; margin: 0 1em; }
p { margin: ${body.indentEm > 0 ? '0 0 0' : '0 0 0.85em'}; text-indent: ${num(body.indentEm)}em; text-align: ${body.justified ? 'justify' : 'left'}; }
p.opening, h1 + p, h2 + p, .break + p, blockquote + p { text-indent: 0; }
h2.chapter { font-family: ${stack(chapter.fontId)}; font-size: ${num(chapter.sizeEm)}em;${caseRules(chapter.case)} text-align: ${chapter.align}; margin: 0 0 1.2em 0; padding-top: ${num(chapter.spaceAbovePct)}%; font-weight: normal;${TITLE_WRAP} }
p.chapter-sub { text-align: ${chapter.align}; text-indent: 0; font-style: italic; margin: -0.8em 0 1.4em 0; }
p.chapter-ornament { text-align: ${chapter.align}; text-indent: 0; margin: -0.6em 0 1.6em 0; }
h1.part { font-family: ${stack(part.fontId)}; font-size: ${num(part.sizeEm)}em;${caseRules(part.case)} text-align: center; padding-top: ${num(part.spaceAbovePct)}%; font-weight: normal;${TITLE_WRAP} }
p.part-ornament { text-align: center; text-indent: 0; }
h1.book-title { font-family: ${stack(titlePage.fontId)}; font-size: ${num(titlePage.titleSizeEm)}em;${caseRules(titlePage.case)} text-align: center; padding-top: ${num(titlePage.spaceAbovePct)}%; font-weight: normal;${TITLE_WRAP} }
p.author { text-align: center; text-indent: 0; font-style: italic; margin-top: 1.5em; }
p.break { text-align: center; text-indent: 0; margin: 1.4em 0; }
h2.matter { font-family: ${stack(chapter.fontId)};${caseRules(chapter.case)} text-align: center; font-weight: normal; padding-top: 8%;${TITLE_WRAP} }
/* A quoted passage's paragraphs are its own: they sit close together with no
   first-line indent, and the margin around the quotation sets it off from the prose. */
blockquote { margin: 1em 2em; }
blockquote p { margin: 0 0 0.4em; text-indent: 0; }
blockquote p:last-child { margin-bottom: 0; }
/* Verse keeps the author's line endings: nothing may justify or indent them,
   and no first-line indent may be inherited from the body rule. */
p.verse { margin: 1em 0 1em 2em; text-indent: 0; text-align: left; }
/* A picture is centred as a block with automatic side margins rather than by
   centring the wrapper's text: an inline image would carry a descender's worth
   of space beneath it from its line box. */
div.figure { margin: 1.2em 0; }
div.figure img { display: block; margin: 0 auto; }
/* A plate stands alone; an EPUB has no leaves to give it, so it takes the
   break that the reader's own pagination falls on. */
div.figure.plate { page-break-before: always; page-break-after: always; }
/* A wrapped picture has margins on the text side only, so its own edge stays
   at the measure and the prose does not run against it. */
div.figure.wrap-left { float: left; margin: 0.2em 1em 0.6em 0; }
div.figure.wrap-right { float: right; margin: 0.2em 0 0.6em 1em; }
ul, ol { margin: 0.6em 0 0.6em 2em; }
hr { border: none; border-top: 1px solid currentColor; width: 30%; margin: 1.5em auto; }
hr.ornament-rule { width: 22%; opacity: 0.55; margin: 0.4em auto 1.6em; }
${initialRule(look)}`.trim();
}

/** The woff2 files of every face the look uses, face by face. */
/** Each face's files of the subsets wanted that its family has, face by face, Latin last. */
function faceFiles(look: Look, subsets: readonly FontSubset[]) {
  // A reader that ignores unicode-range takes the last rule of a face for
  // every character, so the Latin files, which hold most text, come last.
  const order = [...subsets].sort((a, b) => Number(a === 'latin') - Number(b === 'latin'));
  return fontsOfLook(look).flatMap((font) =>
    faceVariants(font).flatMap((variant) =>
      order.filter((subset) => font.subsets.includes(subset)).map((subset) => ({ font, variant, subset, file: fontFileName(font, variant, subset) }))));
}

export function fontFilesOfLook(look: Look, subsets: readonly FontSubset[]): string[] {
  return faceFiles(look, subsets).map(({ file }) => file);
}

export function fontFaceRules(look: Look, prefix: string, subsets: readonly FontSubset[]): string {
  return faceFiles(look, subsets)
    .map(
      ({ font, variant, subset, file }) =>
        `@font-face { font-family: "${font.family}"; font-style: ${variant.italic ? 'italic' : 'normal'}; font-weight: ${String(variant.weight)}; font-display: swap; src: url("${prefix}${file}") format("woff2"); unicode-range: ${FONT_SUBSET_RANGES[subset]}; }`,
    )
    .join('\n');
}

/** The font files of the look that could be fetched; one that cannot is left out, and the stack's other faces stand in. */
export async function loadBookFonts(look: Look, subsets: readonly FontSubset[]): Promise<Map<string, Uint8Array>> {
  const files = fontFilesOfLook(look, subsets);
  const loaded = await Promise.all(
    files.map(async (file): Promise<[string, Uint8Array] | undefined> => {
      try {
        const response = await fetch(`${FONT_ASSET_PREFIX}${file}`);
        return response.ok ? [file, new Uint8Array(await response.arrayBuffer())] : undefined;
      } catch {
        return undefined;
      }
    }),
  );
  return new Map(loaded.filter((entry) => entry !== undefined));
}
