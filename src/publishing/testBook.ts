// Test support: small manuscripts and editor documents built in code.

import type { DocMark, DocNode } from '../data/content/parseDoc';
import type { Manuscript, ManuscriptChapter, MatterItem, Scene, SceneStatus } from '../data/records/records';

export interface SceneSpec {
  title?: string;
  content?: string;
  status?: SceneStatus;
  synopsis?: string;
}
export interface ChapterSpec {
  title: string;
  numbered?: boolean;
  print?: unknown;
  scenes: (SceneSpec | string)[];
}
export interface PartSpec {
  title: string;
  chapters: ChapterSpec[];
}

const idOf = (title: string) => title.toLowerCase().replace(/[^a-z0-9]+/g, '-');

/** A manuscript; a scene given as a string is its plain-text content. Chapter ids are their titles in kebab case. */
export function bookOf(parts: PartSpec[], title = 'The Book', author = 'Ann Author'): Manuscript {
  let sceneNumber = 0;
  return {
    project: { id: 'book', title, author, targetWords: 0, createdAt: 0, updatedAt: 0 },
    parts: parts.map((part, p) => ({
      id: `part-${String(p)}`,
      projectId: 'book',
      title: part.title,
      order: p,
      targetWords: 0,
      chapters: part.chapters.map((chapter, c): ManuscriptChapter => {
        const record: ManuscriptChapter = {
          id: idOf(chapter.title) || `chapter-${String(p)}-${String(c)}`,
          projectId: 'book',
          partId: `part-${String(p)}`,
          title: chapter.title,
          order: c,
          targetWords: 0,
          numbered: chapter.numbered ?? true,
          scenes: chapter.scenes.map((spec, s): Scene => {
            sceneNumber += 1;
            const scene = typeof spec === 'string' ? { content: spec } : spec;
            return {
              id: `scene-${String(sceneNumber)}`,
              projectId: 'book',
              chapterId: idOf(chapter.title),
              title: scene.title ?? `Scene ${String(sceneNumber)}`,
              synopsis: scene.synopsis ?? '',
              content: scene.content ?? '',
              status: scene.status ?? 'done',
              pov: '',
              wordCount: (scene.content ?? '').split(/\s+/).filter(Boolean).length,
              order: s,
              updatedAt: 0,
            };
          }),
        };
        if (chapter.print !== undefined) record.print = chapter.print;
        return record;
      }),
    })),
  };
}

/** One part titled "Part one" holding the chapters, which the book shows without a part break. */
export function chaptersOf(chapters: ChapterSpec[], title?: string, author?: string): Manuscript {
  return bookOf([{ title: 'Part one', chapters }], title, author);
}

export function matterPage(title: string, content: string, extra: Partial<MatterItem> = {}): MatterItem {
  return {
    id: idOf(title),
    projectId: 'book',
    position: 'front',
    title,
    content,
    order: 0,
    included: true,
    updatedAt: 0,
    ...extra,
  };
}

// Editor documents.
export const doc = (...content: DocNode[]): string => JSON.stringify({ type: 'doc', content });
export const text = (value: string, ...marks: (string | DocMark)[]): DocNode => {
  const node: DocNode = { type: 'text', text: value };
  if (marks.length > 0) node.marks = marks.map((mark) => (typeof mark === 'string' ? { type: mark } : mark));
  return node;
};
export const link = (href: string): DocMark => ({ type: 'link', attrs: { href } });
export const hardBreak: DocNode = { type: 'hardBreak' };
export const node = (type: string, content: (DocNode | string)[] = [], attrs?: Record<string, unknown>): DocNode => {
  const result: DocNode = { type, content: content.map((c) => (typeof c === 'string' ? text(c) : c)) };
  if (attrs) result.attrs = attrs;
  return result;
};
export const p = (...content: (DocNode | string)[]): DocNode => node('paragraph', content);
export const image = (name: string, alt = '', placement = 'full'): DocNode => ({ type: 'bundleImage', attrs: { name, alt, placement } });
