import { describe, expect, it } from 'vitest';

import { hasRealParts } from '../../data/operations/outline';
import { collapsedSummary, deleteChapterBody, deletePartBody, deleteSceneBody, partHeader, wordsAgainstTarget } from './treeTexts';

describe('tree wording', () => {
  it.each([
    [[{ wordCount: 312 }], '1 scene · 312 words'],
    [[{ wordCount: 1000 }, { wordCount: 250 }], '2 scenes · 1,250 words'],
    [[], '0 scenes · 0 words'],
  ])('summarises a collapsed chapter: %j', (scenes, text) => {
    expect(collapsedSummary(scenes)).toBe(text);
  });

  it.each([
    [[{ title: 'Part one' }], 'Part one', { label: 'Chapters', addLabel: 'New chapter' }],
    [[{ title: 'Before' }], 'Before', { label: 'Before', addLabel: 'New chapter in Before' }],
    [[{ title: 'One' }, { title: '' }], '', { label: 'Chapters', addLabel: 'New chapter' }],
  ])('heads a part of %j titled %j', (parts, title, header) => {
    expect(partHeader(title, hasRealParts(parts))).toEqual(header);
  });

  it('groups the digits of the words and the target', () => {
    expect(wordsAgainstTarget(12034, 90000)).toBe('12,034 of 90,000 words');
  });

  it.each([
    [deleteSceneBody('Verdict', 0), '"Verdict" and its text will be removed. You can undo this.'],
    [deleteSceneBody('Verdict', 1), '"Verdict" and its text will be removed, with its 1 kept copy. You can undo this.'],
    [deleteChapterBody('Empty', [], 0), '"Empty" will be removed. You can undo this.'],
    [deleteChapterBody('Two', [{ wordCount: 1 }], 0), '"Two" will be removed along with its 1 scene (1 word). You can undo this.'],
    [deleteChapterBody('Two', [{ wordCount: 1 }], 1), '"Two" will be removed along with its 1 scene (1 word) and its 1 kept copy. You can undo this.'],
    [
      deleteChapterBody('Two', [{ wordCount: 1000 }, { wordCount: 204 }], 3),
      '"Two" will be removed along with its 2 scenes (1,204 words) and their 3 kept copies. You can undo this.',
    ],
    [deletePartBody('Before', 0, 0), '"Before" will be removed. You can undo this.'],
    [deletePartBody('Before', 1, 0), '"Before" will be removed along with its 1 chapter and every scene inside them. You can undo this.'],
    [
      deletePartBody('Before', 2, 2),
      '"Before" will be removed along with its 2 chapters and every scene inside them, with their 2 kept copies. You can undo this.',
    ],
  ])('says what a deletion takes and that it can be undone: %s', (body, text) => {
    expect(body).toBe(text);
  });
});
