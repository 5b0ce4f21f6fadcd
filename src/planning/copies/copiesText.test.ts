import { describe, expect, it } from 'vitest';

import type { Snapshot } from '../../data/records/records';
import { storedDoc } from '../../data/records/testSupport';
import { copiesLabel, listedCopies, storedDocWordCount, wordDeltaLabel } from './copiesText';

describe('copies wording', () => {
  it.each([
    [0, 'No copies kept yet'],
    [1, '1 copy kept'],
    [2, '2 copies kept'],
    [1200, '1,200 copies kept'],
  ])('%d → %s', (n, text) => {
    expect(copiesLabel(n)).toBe(text);
  });

  it.each([
    ['paragraphs joined by a space', storedDoc('one two', 'three'), 3],
    ['plain text', 'old plain\ntext here', 4],
    ['JSON that is not a document', '{"type":"paragraph"}', 0],
    ['broken JSON', '{"type":', 0],
    ['empty', '', 0],
  ])('counts %s', (_name, content, words) => {
    expect(storedDocWordCount(content)).toBe(words);
  });

  it.each([
    [3, 'unchanged since'],
    [1, '2 added since'],
    [5, '2 cut since'],
  ])('a copy of %d words against three now reads %s', (copyWords, text) => {
    expect(wordDeltaLabel(copyWords, storedDoc('one two three'))).toBe(text);
  });
});

describe('listedCopies', () => {
  const copy = (id: string, auto: boolean): Snapshot => ({
    id, projectId: 'p', targetId: 't', targetKind: 'scene', targetTitle: 'T', label: '', auto, content: '', wordCount: 0, takenAt: 0,
  });
  const ids = (list: Snapshot[]) => list.map((c) => c.id);
  const five = [copy('k1', false), copy('a1', true), copy('k2', false), copy('k3', false), copy('a2', true), copy('k4', false), copy('k5', false)];

  it('hides more than three kept copies until asked', () => {
    expect(ids(listedCopies(five, false))).toEqual(['a1', 'a2']);
    expect(ids(listedCopies(five, true))).toEqual(['k1', 'a1', 'k2', 'k3', 'a2', 'k4', 'k5']);
  });

  it('lists three kept copies without a toggle', () => {
    const three = five.slice(0, 4);
    expect(listedCopies(three, false)).toEqual(three);
  });
});
