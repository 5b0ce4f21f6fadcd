// The Search panel's sentences.

import type { ReplaceResult } from '../../data/content/replaceAcrossProject';
import type { HeadingSearchResult, SceneSearchResult } from '../../data/content/searchProject';

const plural = (n: number, one: string, many: string) => (n === 1 ? one : many);
const grouped = (n: number) => n.toLocaleString();

/** "12 in 3 places" */
export function matchSummary(total: number, places: number): string {
  return `${grouped(total)} in ${grouped(places)} ${plural(places, 'place', 'places')}`;
}

export function replaceAllLabel(total: number, busy: boolean): string {
  if (busy) return 'Replacing…';
  return total === 0 ? 'Replace all' : `Replace all ${grouped(total)}`;
}

/** An empty replacement deletes the matches, and says so rather than showing `""`. */
export function replaceAllQuestion(total: number, places: number, replacement: string): string {
  const outcome = replacement === '' ? 'will be deleted' : `will become "${replacement}"`;
  return (
    `${grouped(total)} ${plural(total, 'match', 'matches')} across ${grouped(places)} ${plural(places, 'place', 'places')}` +
    ` ${outcome}. You can undo this.`
  );
}

export function replacedNotice(result: ReplaceResult): string {
  return `Replaced ${grouped(result.occurrences)} in ${grouped(result.places)} ${plural(result.places, 'place', 'places')}.`;
}

export const MATCH_GONE_NOTICE = 'That match is no longer there. Search again.';

export function moreScenesText(hidden: number): string {
  return `and ${grouped(hidden)} more scenes — narrow the search to see them`;
}

export function moreSnippetsText(hidden: number): string {
  return `Show ${grouped(hidden)} more in this scene`;
}

/** "Chapter title · Book One · #4" */
export function headingDetail(result: HeadingSearchResult, duplicate: boolean): string {
  if (result.kind === 'part') return 'Part title';
  let line = 'Chapter title';
  if (result.partTitle !== '') line += ` · ${result.partTitle}`;
  if (duplicate) line += ` · #${String(result.position)}`;
  return line;
}

/** "1 in the title, 2 in the synopsis — included in Replace all", or nothing. */
export function outsideProseLine(result: SceneSearchResult, replaceMode: boolean): string | undefined {
  const parts: string[] = [];
  if (result.titleMatches > 0) parts.push(`${grouped(result.titleMatches)} in the title`);
  if (result.synopsisMatches > 0) parts.push(`${grouped(result.synopsisMatches)} in the synopsis`);
  if (parts.length === 0) return undefined;
  return parts.join(', ') + (replaceMode ? ' — included in Replace all' : '');
}
