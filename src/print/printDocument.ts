// The book as the print edition compiles it.

import type { Manuscript, MatterItem } from '../data/records';
import type { DocumentLike } from './bookDocument';

export type PrintDocument = DocumentLike & { author: string; chapterCount: number };

export function compilePrintDocument(manuscript: Manuscript, _bookContent: unknown, _matter: readonly MatterItem[]): PrintDocument {
  const { project } = manuscript;
  return { title: project.title, author: project.author, blocks: [], wordCount: 0, sceneCount: 0, chapterCount: 0 };
}
