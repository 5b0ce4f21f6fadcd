// What the Search panel lists for a query, and what "Replace all" covers.

import type { SearchOptions } from '../../data/content/buildSearchRegExp';
import type { Manuscript, MatterItem } from '../../data/records/records';
import type { ReplaceScope } from '../../data/content/replaceAcrossProject';
import {
  duplicateHeadingIds,
  searchHeadings,
  searchItems,
  searchScenes,
  type HeadingSearchResult,
  type ItemSearchResult,
  type SceneSearchResult,
} from '../../data/content/searchProject';

/** Scene results drawn; the rest are only counted (and still replaced). */
export const SCENE_RESULTS_SHOWN = 100;
/** Snippets drawn per scene before it is expanded, and per matter page. */
export const SNIPPETS_SHOWN = 3;

export interface SearchResults {
  scenes: SceneSearchResult[];
  matter: ItemSearchResult[];
  headings: HeadingSearchResult[];
  duplicates: Set<string>;
  /** Matches over all three lists. */
  total: number;
  /** Results over all three lists. */
  places: number;
}

export const NO_RESULTS: Readonly<SearchResults> = Object.freeze({
  scenes: [],
  matter: [],
  headings: [],
  duplicates: new Set<string>(),
  total: 0,
  places: 0,
});

const sum = (results: readonly { total: number }[]) => results.reduce((n, r) => n + r.total, 0);

export function searchProject(
  manuscript: Manuscript | undefined,
  matter: readonly MatterItem[],
  query: string,
  options: SearchOptions,
  scenesOf: typeof searchScenes = searchScenes,
): SearchResults {
  if (query.trim() === '') return NO_RESULTS;
  const scenes = manuscript ? scenesOf(manuscript, query, options) : [];
  const headings = manuscript ? searchHeadings(manuscript, query, options) : [];
  const matterResults = searchItems(matter, query, options);
  return {
    scenes,
    matter: matterResults,
    headings,
    duplicates: duplicateHeadingIds(headings),
    total: sum(scenes) + sum(matterResults) + sum(headings),
    places: scenes.length + matterResults.length + headings.length,
  };
}

/** Every place found, those beyond the drawn list included. */
export function replaceScope(results: SearchResults): ReplaceScope {
  return {
    scenes: new Set(results.scenes.map((r) => r.sceneId)),
    matter: new Set(results.matter.map((r) => r.id)),
    chapters: new Set(results.headings.filter((h) => h.kind === 'chapter').map((h) => h.id)),
    parts: new Set(results.headings.filter((h) => h.kind === 'part').map((h) => h.id)),
  };
}
