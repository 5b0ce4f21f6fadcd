// Searching a loaded project in memory: scenes, part and chapter headings,
// and any list of titled documents (the matter pages). Runs on every change
// of the query, over the store's records, without the database.

import {
  buildSearchRegExp,
  countFlatMatches,
  countMatches,
  flatSnippets,
  type MatchSnippet,
  type SearchOptions,
} from './buildSearchRegExp';
import { flattenContent } from './plainText';
import type { Chapter, Manuscript, Scene } from '../records/records';

export interface SceneSearchResult {
  sceneId: string;
  sceneTitle: string;
  chapterId: string;
  chapterTitle: string;
  matches: MatchSnippet[];
  titleMatches: number;
  synopsisMatches: number;
  total: number;
}

export interface HeadingSearchResult {
  kind: 'part' | 'chapter';
  id: string;
  title: string;
  partTitle: string;
  sceneId?: string;
  /** A part's ordinal among the titled parts, a chapter's among all chapters; from 1. */
  position: number;
  total: number;
}

export interface ItemSearchResult {
  id: string;
  title: string;
  matches: MatchSnippet[];
  inTitle: boolean;
  total: number;
}

/** One scene's result for the expression, or undefined where it has no match. */
export function searchScene(
  scene: Scene,
  chapter: Pick<Chapter, 'id' | 'title'>,
  expression: RegExp,
): SceneSearchResult | undefined {
  const titleMatches = countMatches(scene.title, expression);
  const synopsisMatches = countMatches(scene.synopsis, expression);
  const flat = flattenContent(scene.content);
  const contentMatches = countFlatMatches(flat, expression);
  const total = contentMatches + titleMatches + synopsisMatches;
  if (total === 0) return undefined;
  return {
    sceneId: scene.id,
    sceneTitle: scene.title,
    chapterId: chapter.id,
    chapterTitle: chapter.title,
    matches: contentMatches > 0 ? flatSnippets(flat, expression) : [],
    titleMatches,
    synopsisMatches,
    total,
  };
}

export function searchScenes(
  manuscript: Manuscript,
  query: string,
  options: SearchOptions,
): SceneSearchResult[] {
  const expression = buildSearchRegExp(query, options);
  if (expression === undefined) return [];
  const results: SceneSearchResult[] = [];
  for (const part of manuscript.parts) {
    for (const chapter of part.chapters) {
      for (const scene of chapter.scenes) {
        const result = searchScene(scene, chapter, expression);
        if (result) results.push(result);
      }
    }
  }
  return results;
}

export function searchHeadings(
  manuscript: Manuscript,
  query: string,
  options: SearchOptions,
): HeadingSearchResult[] {
  const expression = buildSearchRegExp(query, options);
  if (expression === undefined) return [];
  const results: HeadingSearchResult[] = [];
  let titledParts = 0;
  let chapterNumber = 0;
  for (const part of manuscript.parts) {
    const partScene = part.chapters.find((c) => c.scenes.length > 0)?.scenes[0];
    if (part.title !== '') {
      titledParts += 1;
      const total = countMatches(part.title, expression);
      if (total > 0) {
        results.push({
          kind: 'part',
          id: part.id,
          title: part.title,
          partTitle: part.title,
          ...(partScene ? { sceneId: partScene.id } : {}),
          position: titledParts,
          total,
        });
      }
    }
    for (const chapter of part.chapters) {
      chapterNumber += 1;
      const total = countMatches(chapter.title, expression);
      if (total === 0) continue;
      const first = chapter.scenes[0];
      results.push({
        kind: 'chapter',
        id: chapter.id,
        title: chapter.title,
        partTitle: part.title,
        ...(first ? { sceneId: first.id } : {}),
        position: chapterNumber,
        total,
      });
    }
  }
  return results;
}

/** Ids of results that look alike (same kind, title and part title) to another result. */
export function duplicateHeadingIds(results: readonly HeadingSearchResult[]): Set<string> {
  const seen = new Map<string, string[]>();
  for (const r of results) {
    const key = JSON.stringify([r.kind, r.title, r.partTitle]);
    seen.set(key, [...(seen.get(key) ?? []), r.id]);
  }
  const duplicates = new Set<string>();
  for (const ids of seen.values()) if (ids.length > 1) for (const id of ids) duplicates.add(id);
  return duplicates;
}

export function searchItems(
  items: readonly { id: string; title: string; content: string }[],
  query: string,
  options: SearchOptions,
): ItemSearchResult[] {
  const expression = buildSearchRegExp(query, options);
  if (expression === undefined) return [];
  const results: ItemSearchResult[] = [];
  for (const item of items) {
    const titleMatches = countMatches(item.title, expression);
    const flat = flattenContent(item.content);
    const contentMatches = countFlatMatches(flat, expression);
    const total = contentMatches + titleMatches;
    if (total === 0) continue;
    results.push({
      id: item.id,
      title: item.title,
      matches: contentMatches > 0 ? flatSnippets(flat, expression) : [],
      inTitle: titleMatches > 0,
      total,
    });
  }
  return results;
}
