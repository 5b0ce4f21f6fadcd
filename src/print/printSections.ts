// The sections of a book the print view samples one at a time: the front
// matter, each chapter and the back matter.

import type { BlockOf, BookDocument } from '../publishing/bookDocument';
import type { PrintStyle } from '../data/design/printStyle';

export interface PrintSection {
  /** "front", the chapter's id, or "back". */
  id: string;
  kind: 'front' | 'chapter' | 'back';
  label: string;
  /** Index of the section's first block. */
  at: number;
}

/** What a sample leaves out, in the order the view lists it. */
export const SAMPLE_OMISSIONS = [
  'where chapters fall',
  'the page count',
  'running heads',
  'the contents page',
  'the blank pages that fall between them',
] as const;

function chapterLabel({ heading, subheading }: BlockOf<'chapterBreak'>): string {
  return subheading !== '' && subheading !== heading ? `${heading} · ${subheading}` : heading;
}

export function printSectionList(document: BookDocument): PrintSection[] {
  const { blocks } = document;
  const firstChapter = blocks.findIndex((b) => b.type === 'chapterBreak');
  const end = firstChapter < 0 ? blocks.length : firstChapter;
  const sections: PrintSection[] = [];
  const front = blocks.findIndex((b, i) => i < end && (b.type === 'titlePage' || b.type === 'matterBreak'));
  if (front >= 0) sections.push({ id: 'front', kind: 'front', label: 'Front matter', at: front });
  blocks.forEach((block, at) => {
    if (block.type === 'chapterBreak') sections.push({ id: block.id, kind: 'chapter', label: chapterLabel(block), at });
  });
  const back = firstChapter < 0 ? -1 : blocks.findIndex((b, i) => i > firstChapter && b.type === 'matterBreak');
  if (back >= 0) sections.push({ id: 'back', kind: 'back', label: 'Back matter', at: back });
  return sections;
}

/** The section's id when the list holds it, else the first section's. */
export function currentSectionId(sections: readonly PrintSection[], stored: string): string | undefined {
  return sections.some((s) => s.id === stored) ? stored : sections[0]?.id;
}

/**
 * A document holding one section, up to the next chapter or part (so a part
 * page belongs to no sample), with the whole book's word count. Undefined
 * when the book has neither that section nor any chapter.
 */
export function sectionDocument(document: BookDocument, sectionId: string): BookDocument | undefined {
  const sections = printSectionList(document);
  const section = sections.find((s) => s.id === sectionId) ?? sections.find((s) => s.kind === 'chapter');
  if (!section) return undefined;
  const { blocks } = document;
  let end = section.at + 1;
  while (end < blocks.length && blocks[end]?.type !== 'chapterBreak' && blocks[end]?.type !== 'partBreak') end += 1;
  return { ...document, blocks: blocks.slice(section.at, end), sceneCount: 1, chapterCount: 1 };
}

/** Samples show neither blank pages before chapters nor a contents page. */
export function sampleStyle(style: PrintStyle): PrintStyle {
  return { ...style, chaptersRecto: false, contents: false };
}
