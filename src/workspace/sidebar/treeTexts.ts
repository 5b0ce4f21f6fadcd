// The manuscript tree's wording: counts, the part headers and the questions
// asked before a scene, chapter or part is deleted.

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

/**
 * The end of every delete question: a deletion takes the scenes' kept copies
 * with it, and Undo brings both back while its entry stands.
 */
function copiesAndUndo(copies: number, joined: string): string {
  const kept = copies === 0 ? '' : `${joined} ${plural(copies, 'kept copy', 'kept copies')}`;
  return `${kept}. You can undo this.`;
}

/** "Verdict" and its text will be removed, with its 2 kept copies. You can undo this. */
export function deleteSceneBody(title: string, copies: number): string {
  return `"${title}" and its text will be removed${copiesAndUndo(copies, ', with its')}`;
}

/** "Chapter two" will be removed along with its 3 scenes (1,204 words) and their 2 kept copies. You can undo this. */
export function deleteChapterBody(title: string, scenes: readonly { wordCount: number }[], copies: number): string {
  if (scenes.length === 0) return `"${title}" will be removed${copiesAndUndo(0, '')}`;
  const words = scenes.reduce((sum, s) => sum + s.wordCount, 0);
  const what = `${plural(scenes.length, 'scene', 'scenes')} (${plural(words, 'word', 'words')})`;
  return `"${title}" will be removed along with its ${what}${copiesAndUndo(copies, scenes.length === 1 ? ' and its' : ' and their')}`;
}

/** "Before" will be removed along with its 2 chapters and every scene inside them, with their 2 kept copies. You can undo this. */
export function deletePartBody(title: string, chapters: number, copies: number): string {
  if (chapters === 0) return `"${title}" will be removed${copiesAndUndo(0, '')}`;
  const what = `${plural(chapters, 'chapter', 'chapters')} and every scene inside them`;
  return `"${title}" will be removed along with its ${what}${copiesAndUndo(copies, ', with their')}`;
}

/** The tree's status dot: filled for done and drafting, an outline for to do. */
export const SIDEBAR_STATUS_DOT_CLASSES: Readonly<Record<SceneStatus, string>> = {
  done: 'bg-status-done',
  drafting: 'bg-status-drafting',
  todo: 'border-2 border-line-strong',
};
