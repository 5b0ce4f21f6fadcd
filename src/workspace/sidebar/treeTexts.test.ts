import { describe, expect, it } from 'vitest';

import { hasRealParts } from '../../data/operations/outline';
import { collapsedSummary, partHeader, wordsAgainstTarget } from './treeTexts';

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
});
