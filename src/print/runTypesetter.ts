// The interface's side of the two typesetting commands. Each run works in a
// folder of its own, which is removed when the run ends whatever happened,
// so page files, picture copies and the PDF never outlive the run.

import { joinFolderPath } from '../data/folders/projectPaths';
import { fs, typeset } from '../shell';
import type { Sheet } from '../shell/typeset';
import type { BookDocument } from '../publishing/bookDocument';
import { usableDocument } from './usableDocument';
import { copyBundle, hasPicturesToConvert } from './printBundle';
import { leftOutNotice } from '../data/pictures/unusablePictures';
import type { PrintStyle } from '../data/design/printStyle';
import { makePrintTempDir, printResourcesDir, removePrintTempDir } from './printTempDir';
import { requiredImagePixels } from './resolution';

export type { Sheet };

export const PREVIEW_PPI = 96;
/** Pictures for the PDF are sized at the widest measure, that of the smallest gutter tier. */
const PDF_PICTURE_PAGES = 24;
const PDF_NAME = 'book.pdf';

export interface TypesetOptions {
  /** Page previews rather than the PDF. */
  preview?: boolean;
  /** For a PDF run: answer the PDF's bytes. */
  pdf?: boolean;
  ppi?: number;
  /** The open project's folder, whose `images` holds the book's pictures. */
  bundleDir?: string | undefined;
  /**
   * Each preview page as soon as it is drawn; the count is undefined while
   * the book is still being laid out.
   */
  onPage?: ((page: number, png: Uint8Array, pageCount: number | undefined) => void) | undefined;
  /** The pages given to `onPage` so far are void: they come again from page 1. */
  onRestart?: (() => void) | undefined;
}

export interface TypesetResult {
  pageCount: number;
  /** Preview pages in order, when no `onPage` was given. */
  pages: Uint8Array[];
  pdf: Uint8Array | undefined;
  sheet?: Sheet;
  warnings?: string[];
}

export async function runTypesetter(
  document: BookDocument,
  printStyle: PrintStyle,
  options: TypesetOptions = {},
): Promise<TypesetResult> {
  const resources = await printResourcesDir();
  const dir = await makePrintTempDir();
  const run: Run = { document: usableDocument(document), printStyle, options, resources, dir };
  try {
    return options.preview === true ? await previewRun(run) : await pdfRun(run);
  } finally {
    await removePrintTempDir(dir);
  }
}

interface Run {
  document: BookDocument;
  printStyle: PrintStyle;
  options: TypesetOptions;
  /** The engine's resource folder. */
  resources: string;
  /** The run's own folder. */
  dir: string;
}

/**
 * The document and style to send and the bundle. With `copies`, the run's
 * own folder holds the pictures prepared for the engine, the document and
 * style name those copies, and a picture that could not be copied is taken
 * out and named, with its reason, in `leftOut`; otherwise the engine reads
 * the project folder itself. Without a project folder there is no bundle.
 */
async function prepareBundle(
  { document, printStyle, options, dir }: Run,
  copies: boolean,
): Promise<{ sent: BookDocument; style: PrintStyle; bundle: string | null; leftOut: string | undefined }> {
  const projectDir = options.bundleDir;
  if (projectDir === undefined) return { sent: document, style: printStyle, bundle: null, leftOut: undefined };
  if (!copies) return { sent: document, style: printStyle, bundle: projectDir, leftOut: undefined };
  const required = requiredImagePixels(document.blocks, printStyle.page, PDF_PICTURE_PAGES);
  const prepared = await copyBundle(projectDir, document, printStyle, required, dir);
  return { sent: prepared.document, style: prepared.style, bundle: dir, leftOut: leftOutNotice(prepared.leftOut) };
}

async function previewRun(run: Run): Promise<TypesetResult> {
  const { printStyle, options, resources, dir } = run;
  const { onPage, onRestart } = options;
  // Page files are read one at a time in arrival order, and a restart waits
  // its turn among them; a page that cannot be read is not delivered, and
  // the others still are.
  let queue = Promise.resolve();
  const deliver = ({ page, name, count }: typeset.PageDrawn): void => {
    if (!onPage) return;
    queue = queue.then(async () => {
      try {
        onPage(page, await fs.readFile(joinFolderPath(dir, name)), count ?? undefined);
      } catch (error) {
        console.warn(`Preview page ${page} could not be shown:`, error);
      }
    });
  };
  const restart = (): void => {
    queue = queue.then(() => onRestart?.());
  };
  // A preview reads the project folder itself unless a picture must first
  // be converted, so that it shows what the PDF will hold.
  // What a proof leaves out goes unreported: the PDF names it.
  const { sent, style, bundle } = await prepareBundle(run, hasPicturesToConvert(printStyle, run.document.blocks));
  const answer = await typeset.typesetPreview(
    {
      document: JSON.stringify(sent),
      printStyle: JSON.stringify(style),
      resources,
      bundle,
      ppi: options.ppi ?? PREVIEW_PPI,
      wanted: [],
      dir,
    },
    deliver,
    restart,
  );
  await queue;
  const pages: Uint8Array[] = [];
  if (!onPage) {
    for (const name of answer.names) pages.push(await fs.readFile(joinFolderPath(dir, name)));
  }
  return { pageCount: answer.pageCount, pages, pdf: undefined, sheet: answer.sheet };
}

async function pdfRun(run: Run): Promise<TypesetResult> {
  const { options, resources, dir } = run;
  const out = joinFolderPath(dir, PDF_NAME);
  const { sent, style, bundle, leftOut } = await prepareBundle(run, true);
  const engineWarnings = await typeset.typesetPdf({
    document: JSON.stringify(sent),
    printStyle: JSON.stringify(style),
    resources,
    bundle,
    out,
  });
  const warnings = leftOut === undefined ? engineWarnings : [leftOut, ...engineWarnings];
  const bytes = await fs.readFile(out);
  return { pageCount: 0, pages: [], pdf: options.pdf === true ? bytes : undefined, warnings };
}
