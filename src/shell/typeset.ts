// The program's two typesetting commands. The book document and the print
// style travel as JSON texts; the engine parses them.

import { expectListOf, isString, unexpectedAnswer } from './answers';
import { Channel } from './channel';
import { invoke } from './ipc';

interface TypesetInput {
  // The book document as JSON text.
  document: string;
  // The print style as JSON text.
  printStyle: string;
  // The engine's resource folder (fonts and ornaments).
  resources: string;
  // The folder whose `images` folder holds the book's pictures; null for none.
  bundle: string | null;
}

export interface PreviewInput extends TypesetInput {
  // Pixels per inch of the page images.
  ppi: number;
  // Page numbers to draw, from 1; empty for every page.
  wanted: number[];
  // An existing folder that receives the page images.
  dir: string;
}

export interface PdfInput extends TypesetInput {
  // The PDF file to write.
  out: string;
}

// Sent as each page image is written.
export interface PageDrawn {
  // The book's page count (all pages, not only those drawn); null for a page
  // sent while the book is still being laid out.
  count: number | null;
  page: number;
  // The file name written in the preview folder.
  name: string;
}

// Sent when the book has to be set again: the pages sent before are void,
// and come again from page 1.
interface Restart {
  restart: true;
}

// Page geometry in points; null where the engine had no finite value.
export interface Sheet {
  width: number | null;
  height: number | null;
  trimWidth: number | null;
  trimHeight: number | null;
  inside: number | null;
  outside: number | null;
  top: number | null;
  bottom: number | null;
  safeGutter: number | null;
  safeEdge: number | null;
}

export interface PreviewResult {
  pageCount: number;
  // The file names written, in the order they were drawn.
  names: string[];
  sheet: Sheet;
}

const PREVIEW = 'typeset_preview';
const PDF = 'typeset_pdf';

// Every PageDrawn of the call reaches `onPage`, and every restart
// `onRestart`, in the order sent and before this resolves.
export async function typesetPreview(
  input: PreviewInput,
  onPage: (page: PageDrawn) => void = () => undefined,
  onRestart: () => void = () => undefined,
): Promise<PreviewResult> {
  const channel = new Channel<PageDrawn | Restart>((message) => {
    if ('restart' in message) onRestart();
    else onPage(message);
  });
  try {
    const value = await invoke(PREVIEW, { ...input, onPage: channel });
    if (!Array.isArray(value) || value.length !== 3) throw unexpectedAnswer(PREVIEW, 'the page count, names and sheet');
    const [pageCount, names, sheet] = value as [unknown, unknown, unknown];
    if (typeof pageCount !== 'number' || typeof sheet !== 'object' || sheet === null) {
      throw unexpectedAnswer(PREVIEW, 'the page count, names and sheet');
    }
    return { pageCount, names: expectListOf(PREVIEW, names, isString, 'page names'), sheet: sheet as Sheet };
  } finally {
    // The engine sends nothing after its answer, so the channel is done.
    channel.close();
  }
}

// Answers the warnings about pictures left out; empty when all were used.
export async function typesetPdf(input: PdfInput): Promise<string[]> {
  return expectListOf(PDF, await invoke(PDF, { ...input }), isString, 'a list of warnings');
}

