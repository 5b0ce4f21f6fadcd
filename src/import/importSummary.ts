// The sentences that describe an import's shape in the banner and the
// arrange dialog.

import type { Manuscript } from '../data/records/records';

export interface ImportCounts {
  parts: number;
  chapters: number;
  scenes: number;
}

const NOUNS = {
  part: 'parts',
  chapter: 'chapters',
  scene: 'scenes',
  entity: 'entities',
} as const;

const NUMBER = new Intl.NumberFormat('en-US');

/** "1 chapter", "12 chapters", "1,204 scenes". */
export function countPhrase(count: number, noun: keyof typeof NOUNS): string {
  return `${NUMBER.format(count)} ${count === 1 ? noun : NOUNS[noun]}`;
}

export function importCounts(manuscript: Manuscript | undefined): ImportCounts {
  const parts = manuscript?.parts ?? [];
  const chapters = parts.flatMap((p) => p.chapters);
  return { parts: parts.length, chapters: chapters.length, scenes: chapters.reduce((n, c) => n + c.scenes.length, 0) };
}

/** "a, b and c": all but the last joined by commas, the last by "and". */
export function joinWithAnd(items: string[]): string {
  if (items.length <= 1) return items.join('');
  return `${items.slice(0, -1).join(', ')} and ${items.at(-1) ?? ''}`;
}

/** The parts only when there is more than one, then the chapters and the scenes. */
export function shapePhrase(counts: ImportCounts): string {
  const items = [countPhrase(counts.chapters, 'chapter'), countPhrase(counts.scenes, 'scene')];
  if (counts.parts > 1) items.unshift(countPhrase(counts.parts, 'part'));
  return joinWithAnd(items);
}

export function discardQuestion(counts: ImportCounts, entities: number): string {
  const listed = [countPhrase(counts.chapters, 'chapter'), countPhrase(counts.scenes, 'scene')];
  if (entities > 0) listed.push(countPhrase(entities, 'entity'));
  return (
    `The ${listed.join(', ')} you have arranged here will be gone, and nothing has been saved to disk. ` +
    'Choose Import instead if you want to keep it — you can carry on editing once it has somewhere to live.'
  );
}
