// The compiled book: the input of every export and of the typesetting
// engine, which reads exactly this JSON form and fails on unknown block
// types, missing required members or alignments other than centre and right.

import type { MatterKind } from '../data/records/records';

export type Align = 'center' | 'right';

export interface Run {
  text: string;
  bold?: true;
  italic?: true;
  strike?: true;
  /** A line break; its text is empty. */
  break?: true;
  href?: string;
}

export interface QuoteParagraph {
  runs: Run[];
  align?: Align;
}

export type ImagePlacement = 'small' | 'half' | 'full' | 'page' | 'wrapLeft' | 'wrapRight';
export const IMAGE_PLACEMENTS: readonly ImagePlacement[] = ['small', 'half', 'full', 'page', 'wrapLeft', 'wrapRight'];

export type Block =
  | { type: 'titlePage'; title: string; author: string }
  | { type: 'matterBreak'; title: string; kind: MatterKind | null }
  | { type: 'partBreak'; text: string }
  | { type: 'chapterBreak'; id: string; overrides?: unknown; heading: string; subheading: string }
  | { type: 'sceneBreak'; text: string }
  | { type: 'paragraph'; runs: Run[]; align?: Align }
  | { type: 'heading'; level: number; runs: Run[] }
  | { type: 'quote'; paragraphs: QuoteParagraph[] }
  | { type: 'verse'; lines: Run[][] }
  | { type: 'list'; ordered: boolean; items: Run[][] }
  | { type: 'image'; name: string; alt: string; placement: ImagePlacement };

export type BlockOf<T extends Block['type']> = Extract<Block, { type: T }>;

export interface BookDocument {
  title: string;
  author: string;
  blocks: Block[];
  /** Words of the body, without the title page, matter pages and headings. */
  wordCount: number;
  /** Scenes that produced blocks. */
  sceneCount: number;
  /** Chapters that produced blocks. */
  chapterCount: number;
}

/** The runs' text, a line break counting as a space. */
export function runsText(runs: readonly Run[]): string {
  return runs.map((run) => (run.break === true ? ' ' : run.text)).join('');
}

export function isBreakRun(run: Run): boolean {
  return run.break === true;
}

/** Every text the document shows, titles and descriptions included: what its fonts must cover. */
export function documentText(document: BookDocument): string {
  const texts = [document.title, document.author];
  for (const block of document.blocks) {
    switch (block.type) {
      case 'titlePage':
        texts.push(block.title, block.author);
        break;
      case 'partBreak':
      case 'sceneBreak':
        texts.push(block.text);
        break;
      case 'matterBreak':
        texts.push(block.title);
        break;
      case 'chapterBreak':
        texts.push(block.heading, block.subheading);
        break;
      case 'paragraph':
      case 'heading':
        texts.push(runsText(block.runs));
        break;
      case 'quote':
        texts.push(...block.paragraphs.map((paragraph) => runsText(paragraph.runs)));
        break;
      case 'verse':
        texts.push(...block.lines.map(runsText));
        break;
      case 'list':
        texts.push(...block.items.map(runsText));
        break;
      case 'image':
        texts.push(block.alt);
        break;
    }
  }
  return texts.join('\n');
}
