// Test support: a manuscript tree built in memory from titles.

import type { Manuscript, ManuscriptChapter, ManuscriptPart } from '../records/records';
import { sceneRecord } from '../records/testSupport';

/** Part title → chapter title → scene titles; ids are the titles lower-cased without spaces. */
export function manuscriptOf(layout: [string, [string, string[]][]][]): Manuscript {
  const idOf = (title: string) => title.toLowerCase().replace(/\s+/g, '');
  const parts: ManuscriptPart[] = layout.map(([partTitle, chapters], p) => ({
    id: `part-${String(p)}`,
    projectId: 'book',
    title: partTitle,
    order: p,
    targetWords: 0,
    chapters: chapters.map(([chapterTitle, scenes], c): ManuscriptChapter => ({
      id: idOf(chapterTitle),
      projectId: 'book',
      partId: `part-${String(p)}`,
      title: chapterTitle,
      order: c,
      targetWords: 0,
      numbered: true,
      scenes: scenes.map((title, s) => ({ ...sceneRecord(idOf(title), idOf(chapterTitle), s), title })),
    })),
  }));
  return { project: { id: 'book', title: 'Book', author: '', targetWords: 0, createdAt: 0, updatedAt: 0 }, parts };
}
