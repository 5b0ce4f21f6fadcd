// Reads a Word manuscript into paragraphs: the converter gives the text and
// inline formatting, the document part's XML the refusals, warnings and page
// breaks. Paragraph facts meet the converter's blocks through the number
// each paragraph carries (see docxScan.ts), never through their order.

import mammoth from 'mammoth';

import { htmlBlocks, takeNotes } from './docxHtml';
import { COMMENT_REFERENCE_TAG, MARKER, NESTED_LIST_LEVEL_TAG, TABLE_TAG, TRACKED_CHANGES_TAG, markParagraphs, scanDocumentXml } from './docxScan';
import { INFLATED_LIMIT_BYTES, openDocxArchive } from './docxArchive';
import { marksOfRunStyle, paragraphStyleMarks, runStyleMarks, type RunStyleMarks } from './docxRunStyles';
import { htmlToPlainText } from './htmlText';
import { isHeadingStyle } from './structureVocabulary';
import { newImportParagraph, type ImportParagraph, type ReadManuscript } from './importParagraph';

export const TRACKED_CHANGES_MESSAGE = 'This document still has tracked changes. Accept or reject them all in Word, then try again.';
export const COMMENTS_WARNING = 'Comments were left behind — only the text is imported.';
export const TABLES_WARNING = 'Tables came in as ordinary paragraphs — the text is all there, but not the rows and columns.';
export const LIST_LEVELS_WARNING = 'Indented list items came in at a single level — every item is there, but not the levels.';
export const IMAGES_WARNING = 'Images were skipped. Add them again from the research panel.';
export const UNREADABLE_DOCUMENT = 'This Word document is damaged, or its contents are not in a form the import understands.';
export const NOTES_WARNING = 'Footnotes and endnotes were gathered on a Notes page at the back — their marks were taken out of the text.';

interface Facts {
  styleName: string | undefined;
  alignment: string | undefined;
  bold: boolean;
}

/** The part of the converter's document tree the transform reads and sets. */
interface Element {
  type: string;
  children?: Element[];
  styleId?: string | null;
  styleName?: string | null;
  alignment?: string | null;
  isBold?: boolean;
  isItalic?: boolean;
  isUnderline?: boolean;
  isSmallCaps?: boolean;
  isAllCaps?: boolean;
  verticalAlignment?: string;
  highlight?: string | null;
  value?: string;
}

/** Formatting a run may carry that the import cannot bring in, as the warning names it. */
const LOST_FORMATTING: [string, (run: Element) => boolean][] = [
  ['underlining', (run) => run.isUnderline === true],
  ['small capitals', (run) => run.isSmallCaps === true],
  ['capitals set by formatting', (run) => run.isAllCaps === true],
  ['superscript and subscript', (run) => run.verticalAlignment === 'superscript' || run.verticalAlignment === 'subscript'],
  ['highlighting', (run) => typeof run.highlight === 'string' && run.highlight !== ''],
];

function markOf(run: Element): number | undefined {
  const text = (run.children ?? []).map((c) => c.value ?? '').join('');
  const match = /^\ue000(\d+)\ue001$/.exec(text);
  return match ? Number(match[1]) : undefined;
}

/** A run that holds only breaks (a chapter heading's page break) shows no type of its own. */
function holdsOnlyBreaks(run: Element): boolean {
  return (run.children ?? []).every((c) => c.type === 'break');
}

/**
 * Gives every run the italic and bold its character style means, taking
 * the style off so the converter does not report it as unrecognised; notes
 * the formatting no run can bring in; and records each marked paragraph's
 * facts under its number.
 */
function readRuns(
  marks: Map<string, RunStyleMarks>,
  paragraphMarks: Map<string, RunStyleMarks & { name: string }>,
  facts: Map<number, Facts>,
  lost: Set<string>,
): (element: Element) => Element {
  const visit = (element: Element) => {
    if (element.type === 'run') {
      const styled = marksOfRunStyle(marks, element.styleId, element.styleName);
      if (styled) {
        if (styled.italic) element.isItalic = true;
        if (styled.bold) element.isBold = true;
        element.styleId = null;
        element.styleName = null;
      }
      if (!holdsOnlyBreaks(element)) for (const [name, test] of LOST_FORMATTING) if (test(element)) lost.add(name);
    }
    for (const child of element.children ?? []) visit(child);
    if (element.type !== 'paragraph') return;
    const runs = (element.children ?? []).filter((c) => c.type === 'run');
    // Italic or bold a paragraph takes from its style comes in plain; a
    // heading's look is no loss, as its text becomes a title.
    const fromStyle = element.styleId === null || element.styleId === undefined ? undefined : paragraphMarks.get(element.styleId);
    if (fromStyle && !isHeadingStyle(fromStyle.name) && runs.some((r) => !holdsOnlyBreaks(r))) {
      lost.add(`${fromStyle.italic ? (fromStyle.bold ? 'italic and bold' : 'italic') : 'bold'} from the paragraph style “${fromStyle.name}”`);
    }
    const marker = runs.find((r) => markOf(r) !== undefined);
    if (!marker) return;
    const own = runs.filter((r) => r !== marker && !holdsOnlyBreaks(r));
    facts.set(markOf(marker) ?? -1, {
      styleName: element.styleName ?? undefined,
      alignment: element.alignment ?? undefined,
      bold: own.length > 0 && own.every((r) => r.isBold === true),
    });
  };
  return (document) => { visit(document); return document; };
}

const UNRECOGNISED_RUN_STYLE = /^Unrecognised run style: '(.*)' \(Style ID: [^)]*\)$/;

/** One sentence naming what came in plain, or none when everything came through. */
export function formattingWarning(lost: Iterable<string>, runStyles: Iterable<string>): string | undefined {
  const names = [...lost, ...[...new Set(runStyles)].map((name) => `the character style “${name}”`)];
  if (names.length === 0) return undefined;
  const list = names.length === 1 ? names[0] ?? '' : `${names.slice(0, -1).join(', ')} and ${names.at(-1) ?? ''}`;
  return `Some formatting did not come across, so its text came in plain: ${list}.`;
}

/** The bytes' own buffer when they fill it, so a large file is not copied. */
function wholeBuffer(bytes: Uint8Array): ArrayBuffer {
  const { buffer } = bytes;
  if (buffer instanceof ArrayBuffer && bytes.byteOffset === 0 && bytes.byteLength === buffer.byteLength) return buffer;
  return bytes.slice().buffer;
}

/**
 * Linked pictures come back only as messages. A style merely named after
 * pictures ("Image Caption") is not one.
 */
function aboutPictures(message: { message: string }): boolean {
  return /image/i.test(message.message) && !message.message.startsWith('Unrecognised');
}

/**
 * The converter's answer, or one sentence the author can read. What it
 * throws on a file it cannot take (an XML reader's complaint, a call stack
 * run out on elements nested thousands deep) is the engine's wording, which
 * says nothing to an author; it stays on the error as its cause.
 */
async function converted(...args: Parameters<typeof mammoth.convertToHtml>): ReturnType<typeof mammoth.convertToHtml> {
  try {
    return await mammoth.convertToHtml(...args);
  } catch (error: unknown) {
    throw new Error(UNREADABLE_DOCUMENT, { cause: error });
  }
}

function xmlWarnings(xml: string): string[] {
  const found: [RegExp, string][] = [
    [COMMENT_REFERENCE_TAG, COMMENTS_WARNING],
    [TABLE_TAG, TABLES_WARNING],
    [NESTED_LIST_LEVEL_TAG, LIST_LEVELS_WARNING],
  ];
  return found.filter(([pattern]) => pattern.test(xml)).map(([, warning]) => warning);
}

export async function readDocxManuscript(bytes: Uint8Array, inflatedLimit = INFLATED_LIMIT_BYTES): Promise<ReadManuscript> {
  const archive = await openDocxArchive(bytes, inflatedLimit);
  const xml = archive.documentXml;
  if (TRACKED_CHANGES_TAG.test(xml)) throw new Error(TRACKED_CHANGES_MESSAGE);
  const warnings = xmlWarnings(xml);
  const { breaks } = scanDocumentXml(xml);
  // The converter reads only the checked copy, never the file's own bytes;
  // the markers count against the same cap as the parts.
  const room = inflatedLimit - archive.inflatedBytes;
  const marked = await archive.forConverter(xml === '' ? undefined : markParagraphs(xml, room));
  const facts = new Map<number, Facts>();
  const lost = new Set<string>();
  const seen = { picture: false };
  // The browser build reads `arrayBuffer`, the Node build (tests) `buffer`.
  const input = { arrayBuffer: wholeBuffer(marked), buffer: marked };
  const result = await converted(input, {
    // Pictures are never read: the converter would inline each one as text.
    convertImage: mammoth.images.imgElement(() => {
      seen.picture = true;
      return Promise.resolve({ src: '' });
    }),
    transformDocument: readRuns(runStyleMarks(archive.stylesXml), paragraphStyleMarks(archive.stylesXml), facts, lost),
  });
  if (seen.picture || result.messages.some(aboutPictures)) warnings.push(IMAGES_WARNING);
  const runStyles = result.messages.flatMap((m) => UNRECOGNISED_RUN_STYLE.exec(m.message)?.[1] ?? []);
  const formatting = formattingWarning(lost, runStyles);
  if (formatting !== undefined) warnings.push(formatting);
  const { body, notes } = takeNotes(result.value);
  if (notes.length > 0) warnings.push(NOTES_WARNING);
  const paragraphs: ImportParagraph[] = [];
  for (const block of htmlBlocks(body)) {
    const text = htmlToPlainText(block.html);
    if (text === '') continue;
    const fact = facts.get(block.mark);
    const heading = /^h([1-6])$/.exec(block.tag);
    paragraphs.push(newImportParagraph({
      text,
      html: block.html,
      styleName: fact?.styleName ?? (heading ? `Heading ${heading[1] ?? ''}` : undefined),
      alignment: fact?.alignment,
      bold: fact?.bold ?? false,
      pageBreakBefore: breaks.has(block.mark),
    }));
  }
  return { paragraphs, warnings, notes: notes.map((n) => n.replace(MARKER, '')) };
}
