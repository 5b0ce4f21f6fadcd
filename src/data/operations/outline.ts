// Small lookups over the manuscript tree: the name filter of the tree, the
// jump list, and where a scene or chapter sits.

import type {
  Chapter,
  Manuscript,
  MatterItem,
  MatterPosition,
  Part,
  Scene,
} from '../records/records';

export interface FilteredPart {
  part: Part;
  chapters: { chapter: Chapter; scenes: Scene[] }[];
}

export interface JumpEntry {
  kind: 'matter' | 'part' | 'chapter' | 'scene';
  id: string;
  title: string;
  /** For matter its position; for a chapter its ordinal in the book, from 1. */
  position?: MatterPosition | number;
  /** For a scene, its chapter. */
  chapterId?: string;
}

function contains(title: string, query: string): boolean {
  return title.toLowerCase().includes(query);
}

/**
 * A part whose title matches keeps all its chapters; otherwise a chapter
 * whose title matches keeps all its scenes; otherwise a chapter keeps only
 * its matching scenes. Parts left without chapters are dropped.
 */
export function filterOutline(manuscript: Manuscript, query: string): FilteredPart[] {
  const q = query.trim().toLowerCase();
  const result: FilteredPart[] = [];
  for (const { chapters, ...part } of manuscript.parts) {
    const partMatches = q === '' || (part.title !== '' && contains(part.title, q));
    const kept: FilteredPart['chapters'] = [];
    for (const { scenes, ...chapter } of chapters) {
      if (partMatches || contains(chapter.title, q)) {
        kept.push({ chapter, scenes });
        continue;
      }
      const matching = scenes.filter((s) => contains(s.title, q));
      if (matching.length > 0) kept.push({ chapter, scenes: matching });
    }
    if (kept.length > 0 || q === '') result.push({ part, chapters: kept });
  }
  return result;
}

export function filterByTitle<T extends { title: string }>(items: readonly T[], query: string): T[] {
  const q = query.trim().toLowerCase();
  return q === '' ? [...items] : items.filter((item) => contains(item.title, q));
}

export function jumpEntries(manuscript: Manuscript, matter: readonly MatterItem[] = []): JumpEntry[] {
  const matterEntries = (position: MatterPosition): JumpEntry[] =>
    matter
      .filter((m) => m.position === position)
      .map((m) => ({ kind: 'matter', id: m.id, title: m.title, position }));
  const entries: JumpEntry[] = matterEntries('front');
  let chapterNumber = 0;
  for (const part of manuscript.parts) {
    if (part.title !== '') entries.push({ kind: 'part', id: part.id, title: part.title });
    for (const chapter of part.chapters) {
      chapterNumber += 1;
      entries.push({ kind: 'chapter', id: chapter.id, title: chapter.title, position: chapterNumber });
      for (const scene of chapter.scenes) {
        entries.push({ kind: 'scene', id: scene.id, title: scene.title, chapterId: chapter.id });
      }
    }
  }
  return [...entries, ...matterEntries('back')];
}

export function chapterOfScene(manuscript: Manuscript, sceneId: string): string | undefined {
  for (const part of manuscript.parts) {
    for (const chapter of part.chapters) {
      if (chapter.scenes.some((s) => s.id === sceneId)) return chapter.id;
    }
  }
  return undefined;
}

export function firstSceneOf(manuscript: Manuscript, chapterId: string): string | undefined {
  for (const part of manuscript.parts) {
    const chapter = part.chapters.find((c) => c.id === chapterId);
    if (chapter) return chapter.scenes[0]?.id;
  }
  return undefined;
}

/** Whether the book is divided into parts that the tree and the compiler show. */
export function hasRealParts(parts: readonly Pick<Part, 'title'>[]): boolean {
  const [only, ...rest] = parts;
  return only === undefined || rest.length > 0 || only.title !== 'Part one';
}
