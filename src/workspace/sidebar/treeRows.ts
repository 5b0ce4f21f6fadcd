// The manuscript tree as one list of rows, so a long book draws only the
// rows near the view: part headings, chapter rows, scene rows, and the
// "New scene" button of an empty chapter.

import type { FilteredPart } from '../../data/operations/outline';
import type { Chapter, Part, Scene } from '../../data/records/records';

export type TreeRow =
  | { kind: 'part'; key: string; part: Part }
  | { kind: 'chapter'; key: string; partId: string; chapter: Chapter; scenes: readonly Scene[]; shut: boolean }
  | { kind: 'scene'; key: string; partId: string; chapterId: string; scene: Scene }
  | { kind: 'addScene'; key: string; partId: string; chapterId: string };

/** Rows drawn all at once up to this many; past it only those near the view. */
export const FULL_TREE_ROWS = 250;

/** Heights to place rows before they are measured, in pixels. */
export const ROW_ESTIMATE_PX: Readonly<Record<TreeRow['kind'], number>> = { part: 36, chapter: 28, scene: 26, addScene: 30 };

export interface TreeRowOptions {
  filtering: boolean;
  /** Whether a part shows a heading row at all. */
  partHeading: (part: Part) => boolean;
  collapsed: ReadonlySet<string>;
}

export function treeRows(parts: readonly FilteredPart[], options: TreeRowOptions): TreeRow[] {
  const rows: TreeRow[] = [];
  for (const { part, chapters } of parts) {
    if (options.partHeading(part)) rows.push({ kind: 'part', key: `p:${part.id}`, part });
    for (const { chapter, scenes } of chapters) {
      const shut = options.collapsed.has(chapter.id) && !options.filtering;
      const partId = part.id;
      rows.push({ kind: 'chapter', key: `c:${chapter.id}`, partId, chapter, scenes, shut });
      if (shut) continue;
      for (const scene of scenes) rows.push({ kind: 'scene', key: `s:${scene.id}`, partId, chapterId: chapter.id, scene });
      if (!options.filtering && scenes.length === 0) rows.push({ kind: 'addScene', key: `a:${chapter.id}`, partId, chapterId: chapter.id });
    }
  }
  return rows;
}

export interface ChapterGroup {
  chapter: TreeRow & { kind: 'chapter' };
  /** Indexes of the chapter's rows that are drawn, its own row included when it is. */
  indexes: number[];
}

export interface PartGroup {
  partId: string;
  indexes: number[];
  chapters: ChapterGroup[];
}

/**
 * The drawn rows gathered by part and chapter, so that each keeps its
 * section, its drop zone and its sorting context around just the rows drawn.
 * `chapterOf` gives each chapter's row for a scene row whose chapter row is
 * out of view.
 */
export function groupRows(rows: readonly TreeRow[], drawn: readonly number[], chapterOf: (chapterId: string) => (TreeRow & { kind: 'chapter' }) | undefined): PartGroup[] {
  const groups: PartGroup[] = [];
  for (const index of drawn) {
    const row = rows[index];
    if (row === undefined) continue;
    const partId = row.kind === 'part' ? row.part.id : row.partId;
    let part = groups.at(-1);
    if (part?.partId !== partId) {
      part = { partId, indexes: [], chapters: [] };
      groups.push(part);
    }
    if (row.kind === 'part') {
      part.indexes.push(index);
      continue;
    }
    const chapterId = row.kind === 'chapter' ? row.chapter.id : row.chapterId;
    let chapter = part.chapters.at(-1);
    if (chapter?.chapter.chapter.id !== chapterId) {
      const own = row.kind === 'chapter' ? row : chapterOf(chapterId);
      if (own === undefined) continue;
      chapter = { chapter: own, indexes: [] };
      part.chapters.push(chapter);
    }
    chapter.indexes.push(index);
  }
  return groups;
}
