// The book document in standard manuscript format as a Word file: 12 pt
// monospace, double spaced, one-inch margins, a running head with the
// author's surname, the title and the page number, chapters on new pages.
//
// Lengths are in twentieths of a point (1 in = 1440), type sizes in
// half-points and picture extents in pixels at 96 per inch.

import {
  AlignmentType,
  Document,
  ExternalHyperlink,
  Footer,
  Header,
  ImageRun,
  LevelFormat,
  LineRuleType,
  Packer,
  PageBreak,
  PageNumber,
  Paragraph,
  TextRun,
  type ParagraphChild,
} from 'docx';

import type { Block, BookDocument, ImagePlacement, Run } from './bookDocument';
import type { CompileSettings } from '../data/design/compileSettings';
import { stripInvalidXmlChars as clean } from './xmlText';

export const DOCX_IMAGE_MAX_PX = 1950;
export const ORDERED_NUMBERING = 'quillmere-ordered';
const INCH = 1440;
const DOUBLE = { line: 480, lineRule: LineRuleType.AUTO };
const FIRST_LINE_INDENT = INCH / 2;
const FULL_WIDTH_PX = 468;
const PLACEMENT_FRACTIONS: Record<ImagePlacement, number> = { small: 0.3, half: 0.5, full: 1, page: 1, wrapLeft: 0.35, wrapRight: 0.35 };

export type PictureKind = 'png' | 'jpg' | 'gif' | 'bmp';

export interface ManuscriptPicture {
  data: Uint8Array;
  type: PictureKind;
  /** Width over height. */
  ratio: number;
}

export function pictureKindFromName(name: string): PictureKind | null {
  const dot = name.lastIndexOf('.');
  const extension = dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
  if (extension === 'png' || extension === 'gif' || extension === 'bmp') return extension;
  if (extension === 'jpg' || extension === 'jpeg') return 'jpg';
  return null;
}

export function manuscriptSurname(author: string): string {
  return author.trim().split(/\s+/).filter(Boolean).at(-1) ?? 'Author';
}

function textRuns(runs: readonly Run[]): ParagraphChild[] {
  return runs.map((run) => {
    if (run.break === true) return new TextRun({ break: 1 });
    // Only the marks a run has are written, so Word's own defaults hold elsewhere.
    const textRun = new TextRun({
      text: clean(run.text),
      ...(run.bold === true && { bold: true }),
      ...(run.italic === true && { italics: true }),
      ...(run.strike === true && { strike: true }),
    });
    return run.href === undefined ? textRun : new ExternalHyperlink({ link: run.href, children: [textRun] });
  });
}

function centredLine(text: string, options: { bold?: boolean; pageBreak?: boolean } = {}): Paragraph {
  const children: ParagraphChild[] = [];
  if (options.pageBreak === true) children.push(new PageBreak());
  children.push(new TextRun({ text: clean(text), ...(options.bold === true && { bold: true }) }));
  return new Paragraph({ alignment: AlignmentType.CENTER, spacing: DOUBLE, children });
}

function alignment(align: 'center' | 'right' | undefined) {
  if (align === 'center') return { alignment: AlignmentType.CENTER };
  if (align === 'right') return { alignment: AlignmentType.RIGHT };
  return {};
}

/**
 * Writes the blocks in order. A part, matter page or chapter starts a new
 * page, except where a page has just begun (at the very start, or right
 * after the title page's own break), where a second break would leave an
 * empty page.
 */
class ManuscriptBody {
  readonly paragraphs: Paragraph[] = [];
  private afterBodyParagraph = false;
  private atPageStart = true;
  private orderedLists = 0;

  private readonly pictures: ReadonlyMap<string, ManuscriptPicture>;

  constructor(pictures: ReadonlyMap<string, ManuscriptPicture>) {
    this.pictures = pictures;
  }

  add(block: Block): void {
    const pageStart = this.atPageStart;
    this.atPageStart = false;
    const wasBody = this.afterBodyParagraph;
    this.afterBodyParagraph = false;
    const out = this.paragraphs;
    switch (block.type) {
      case 'titlePage':
        out.push(new Paragraph({ spacing: { before: 2 * INCH }, children: [] }));
        out.push(centredLine(block.title, { bold: true }), centredLine(block.author));
        out.push(new Paragraph({ children: [new PageBreak()] }));
        this.atPageStart = true;
        break;
      case 'partBreak':
        out.push(centredLine(block.text, { bold: true, pageBreak: !pageStart }));
        break;
      case 'matterBreak':
        out.push(centredLine(block.title, { bold: true, pageBreak: !pageStart }), new Paragraph({ children: [] }));
        break;
      case 'chapterBreak':
        out.push(centredLine(block.heading, { bold: true, pageBreak: !pageStart }));
        if (block.subheading !== '') out.push(centredLine(block.subheading));
        out.push(new Paragraph({ children: [] }));
        break;
      case 'sceneBreak':
        out.push(centredLine(block.text));
        break;
      case 'paragraph': {
        const indent = wasBody && block.align === undefined ? { indent: { firstLine: FIRST_LINE_INDENT } } : {};
        out.push(new Paragraph({ spacing: DOUBLE, ...alignment(block.align), ...indent, children: textRuns(block.runs) }));
        this.afterBodyParagraph = true;
        break;
      }
      case 'heading':
        out.push(centredLine(block.runs.filter((run) => run.break !== true).map((run) => run.text).join(''), { bold: true }));
        break;
      case 'quote':
        for (const paragraph of block.paragraphs) {
          out.push(new Paragraph({
            spacing: DOUBLE, ...alignment(paragraph.align), indent: { left: FIRST_LINE_INDENT, right: FIRST_LINE_INDENT }, children: textRuns(paragraph.runs),
          }));
        }
        break;
      case 'verse':
        for (const line of block.lines) out.push(new Paragraph({ indent: { left: FIRST_LINE_INDENT }, children: textRuns(line) }));
        break;
      case 'list': {
        const numbering = block.ordered ? { numbering: { reference: ORDERED_NUMBERING, level: 0, instance: this.orderedLists++ } } : { bullet: { level: 0 } };
        for (const item of block.items) out.push(new Paragraph({ spacing: DOUBLE, ...numbering, children: textRuns(item) }));
        break;
      }
      case 'image':
        out.push(this.picture(block.name, block.alt, block.placement));
        break;
    }
  }

  private picture(name: string, alt: string, placement: ImagePlacement): Paragraph {
    const picture = this.pictures.get(name);
    if (!picture || !(picture.ratio > 0)) return centredLine(`[${alt !== '' ? alt : name}]`);
    const width = Math.round(FULL_WIDTH_PX * PLACEMENT_FRACTIONS[placement]);
    const height = Math.max(1, Math.round(width / picture.ratio));
    return new Paragraph({
      alignment: AlignmentType.CENTER,
      children: [new ImageRun({ type: picture.type, data: picture.data, transformation: { width, height } })],
    });
  }
}

export async function buildManuscriptDocx(
  document: BookDocument,
  _settings?: CompileSettings,
  pictures: ReadonlyMap<string, ManuscriptPicture> = new Map(),
): Promise<Uint8Array> {
  const body = new ManuscriptBody(pictures);
  for (const block of document.blocks) body.add(block);
  const title = clean(document.title);
  const runningHead = `${clean(manuscriptSurname(document.author))} / ${title.toUpperCase()} / `;
  const docx = new Document({
    creator: clean(document.author).trim() || 'Unknown',
    title,
    styles: { default: { document: { run: { font: 'Courier Prime', size: 24 } } } },
    numbering: {
      config: [{
        reference: ORDERED_NUMBERING,
        levels: [{
          level: 0, format: LevelFormat.DECIMAL, text: '%1.', alignment: AlignmentType.START,
          style: { paragraph: { indent: { left: 1080, hanging: 360 } } },
        }],
      }],
    },
    sections: [{
      properties: { page: { margin: { top: INCH, right: INCH, bottom: INCH, left: INCH, header: 708, footer: 708 } } },
      headers: {
        default: new Header({
          children: [new Paragraph({ alignment: AlignmentType.RIGHT, children: [new TextRun(runningHead), new TextRun({ children: [PageNumber.CURRENT] })] })],
        }),
      },
      footers: { default: new Footer({ children: [] }) },
      children: body.paragraphs,
    }],
  });
  return new Uint8Array(await Packer.toArrayBuffer(docx));
}
