// The manuscript tree's wording: counts, the part headers and the question
// asked before a scene is deleted.

import type { SceneStatus } from '../../data/records/records';

const grouped = new Intl.NumberFormat();

export function groupDigits(n: number): string {
  return grouped.format(n);
}

export function plural(n: number, one: string, many: string): string {
  return `${groupDigits(n)} ${n === 1 ? one : many}`;
}

/** "1,203 of 90,000 words" */
export function wordsAgainstTarget(words: number, target: number): string {
  return `${groupDigits(words)} of ${groupDigits(target)} words`;
}

/** A collapsed chapter's line: "1 scene · 312 words". */
export function collapsedSummary(scenes: readonly { wordCount: number }[]): string {
  const words = scenes.reduce((sum, s) => sum + s.wordCount, 0);
  return `${plural(scenes.length, 'scene', 'scenes')} · ${groupDigits(words)} words`;
}

/** The header of a part: its title when the book has real parts and it has one, else "Chapters". */
export function partHeader(title: string, realParts: boolean): { label: string; addLabel: string } {
  return realParts && title !== ''
    ? { label: title, addLabel: `New chapter in ${title}` }
    : { label: 'Chapters', addLabel: 'New chapter' };
}

export function deleteSceneBody(title: string): string {
  return `"${title}" and its text will be removed.`;
}

/** The tree's status dot: filled for done and drafting, an outline for to do. */
export const SIDEBAR_STATUS_DOT_CLASSES: Readonly<Record<SceneStatus, string>> = {
  done: 'bg-status-done',
  drafting: 'bg-status-drafting',
  todo: 'border-2 border-line-strong',
};
