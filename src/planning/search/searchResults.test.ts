import { describe, expect, it } from 'vitest';

import { MATCH_COUNT_LIMIT, SNIPPETS_PER_DOCUMENT } from '../../data/content/buildSearchRegExp';
import { manuscriptOf } from '../../data/operations/outlineFixture';
import type { MatterItem, Scene } from '../../data/records/records';
import { storedDoc } from '../../data/records/testSupport';
import { replaceScope, searchProject } from './searchResults';
import { headingDetail, matchSummary, moreScenesText, outsideProseLine, replaceAllLabel, replaceAllQuestion, replacedNotice } from './searchTexts';

const WORDS = { wholeWord: true, caseSensitive: false };

function book() {
  const manuscript = manuscriptOf([
    ['Harbour', [['Harbour lights', ['Arrival', 'Dock']], ['Storm', ['Harbour night']]]],
    ['', [['Storm', ['Calm']]]],
  ]);
  const scenes = manuscript.parts.flatMap((p) => p.chapters.flatMap((c) => c.scenes));
  const set = (id: string, fields: Partial<Scene>) => {
    const scene = scenes.find((s) => s.id === id);
    if (scene) Object.assign(scene, fields);
  };
  set('arrival', { content: storedDoc('The harbour was quiet. Harbourmaster Zoë waved.', 'A harbour, a harbour.') });
  set('dock', { synopsis: 'Leaving the harbour' });
  set('calm', { content: storedDoc('No matches here.') });
  return manuscript;
}

const matter: MatterItem[] = [
  { id: 'm1', projectId: 'book', position: 'front', title: 'Dedication', content: storedDoc('For the harbour folk'), order: 0, included: true, updatedAt: 0 },
  { id: 'm2', projectId: 'book', position: 'back', title: 'Notes', content: storedDoc('none'), order: 1, included: true, updatedAt: 0 },
];

describe('searchProject', () => {
  it('lists scenes, matter and titles with totals over all three and their places', () => {
    const results = searchProject(book(), matter, 'harbour', WORDS);
    expect(results.scenes.map((r) => [r.sceneId, r.total])).toEqual([['arrival', 3 + 0], ['dock', 1], ['harbournight', 1]]);
    expect(results.matter.map((r) => [r.id, r.total])).toEqual([['m1', 1]]);
    expect(results.headings.map((r) => [r.kind, r.id])).toEqual([['part', 'part-0'], ['chapter', 'harbourlights']]);
    expect(results.total).toBe(3 + 1 + 1 + 1 + 2);
    expect(results.places).toBe(6);
    const scope = replaceScope(results);
    expect([...scope.scenes]).toEqual(['arrival', 'dock', 'harbournight']);
    expect([...scope.matter]).toEqual(['m1']);
    expect([...scope.chapters]).toEqual(['harbourlights']);
    expect([...scope.parts]).toEqual(['part-0']);
  });

  it.each<[string, boolean, number]>([
    ['   ', true, 0],
    ['harbour', false, 9],
    ['Zoë', true, 1],
    ['zoe', true, 0],
    ['harbour.', true, 1],
  ])('%j (whole word %s) gives %i matches', (query, wholeWord, total) => {
    expect(searchProject(book(), matter, query, { wholeWord, caseSensitive: false }).total).toBe(total);
  });

  it('marks chapters that share a title in the same part as duplicates', () => {
    const twins = manuscriptOf([['', [['Storm', ['a']], ['Storm', ['b']], ['Calm', ['c']]]]]);
    const results = searchProject(twins, [], 'storm', WORDS);
    expect(results.headings.map((h) => headingDetail(h, results.duplicates.has(h.id)))).toEqual([
      'Chapter title · #1',
      'Chapter title · #2',
    ]);
  });

  it('stops counting a text at the cap and collects at most twenty snippets', () => {
    const big = manuscriptOf([['', [['One', ['Huge']]]]]);
    const scene = big.parts[0]?.chapters[0]?.scenes[0];
    if (scene) scene.content = storedDoc('word '.repeat(MATCH_COUNT_LIMIT + 500));
    const [result] = searchProject(big, [], 'word', WORDS).scenes;
    expect(result?.total).toBe(MATCH_COUNT_LIMIT);
    expect(result?.matches).toHaveLength(SNIPPETS_PER_DOCUMENT);
    expect(result?.matches[0]).toEqual({ before: '', text: 'word', after: ' word'.repeat(7) + ' ' });
  });
});

describe('search texts', () => {
  it.each<[string, string]>([
    [matchSummary(1, 1), '1 in 1 place'],
    [matchSummary(12345, 3), '12,345 in 3 places'],
    [replaceAllLabel(0, false), 'Replace all'],
    [replaceAllLabel(7, false), 'Replace all 7'],
    [replaceAllLabel(7, true), 'Replacing…'],
    [replaceAllQuestion(1, 1, ''), '1 match across 1 place will be deleted. You can undo this.'],
    [replaceAllQuestion(3, 2, ' '), '3 matches across 2 places will become " ". You can undo this.'],
    [replaceAllQuestion(4, 2, 'sea'), '4 matches across 2 places will become "sea". You can undo this.'],
    [replacedNotice({ occurrences: 4, places: 1 }), 'Replaced 4 in 1 place.'],
    [moreScenesText(1050), 'and 1,050 more scenes — narrow the search to see them'],
  ])('%s', (actual, expected) => {
    expect(actual).toBe(expected);
  });

  it('counts title and synopsis matches and says Replace all covers them', () => {
    const result = { sceneId: 's', sceneTitle: '', chapterId: 'c', chapterTitle: '', matches: [], titleMatches: 1, synopsisMatches: 2, total: 3 };
    expect(outsideProseLine(result, false)).toBe('1 in the title, 2 in the synopsis');
    expect(outsideProseLine({ ...result, synopsisMatches: 0 }, true)).toBe('1 in the title — included in Replace all');
    expect(outsideProseLine({ ...result, titleMatches: 0, synopsisMatches: 0 }, true)).toBeUndefined();
  });
});
