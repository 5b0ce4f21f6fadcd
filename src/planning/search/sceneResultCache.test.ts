import { describe, expect, it } from 'vitest';

import type { SearchOptions } from '../../data/content/buildSearchRegExp';
import { searchScenes } from '../../data/content/searchProject';
import { manuscriptOf } from '../../data/operations/outlineFixture';
import type { Manuscript, ManuscriptChapter, Scene } from '../../data/records/records';
import { storedDoc } from '../../data/records/testSupport';
import { SceneResultCache } from './sceneResultCache';

const WORDS: SearchOptions = { wholeWord: true, caseSensitive: false };

function book(): Manuscript {
  const manuscript = manuscriptOf([
    ['', [['Harbour', ['Arrival', 'Dock']], ['Storm', ['Night', 'Calm']]]],
  ]);
  for (const chapter of manuscript.parts.flatMap((p) => p.chapters)) {
    for (const scene of chapter.scenes) scene.content = storedDoc(`The harbour at ${scene.title}.`, 'A rope and a sail.');
  }
  return manuscript;
}

/** The store's reload: every record read again into new objects. */
const reloaded = (manuscript: Manuscript): Manuscript => structuredClone(manuscript);

function sceneOf(manuscript: Manuscript, id: string): { scene: Scene; chapter: ManuscriptChapter } {
  for (const chapter of manuscript.parts.flatMap((p) => p.chapters)) {
    const scene = chapter.scenes.find((s) => s.id === id);
    if (scene) return { scene, chapter };
  }
  throw new Error(`no scene ${id}`);
}

const byId = (results: readonly { sceneId: string }[], id: string) => results.find((r) => r.sceneId === id);

describe('SceneResultCache', () => {
  it.each<[string, string[], (m: Manuscript) => void]>([
    ['its text', ['dock'], (m) => { sceneOf(m, 'dock').scene.content = storedDoc('The harbour, the harbour.'); }],
    ['its title', ['dock'], (m) => { sceneOf(m, 'dock').scene.title = 'Harbour dock'; }],
    ['its synopsis', ['dock'], (m) => { sceneOf(m, 'dock').scene.synopsis = 'Back at the harbour'; }],
    ['its chapter title', ['arrival', 'dock'], (m) => { sceneOf(m, 'dock').chapter.title = 'Quay'; }],
    [
      'its chapter',
      ['dock'],
      (m) => {
        const { scene, chapter } = sceneOf(m, 'dock');
        chapter.scenes = chapter.scenes.filter((s) => s !== scene);
        sceneOf(m, 'night').chapter.scenes.unshift({ ...scene, chapterId: 'storm' });
      },
    ],
  ])('after a reload that changed a scene in %s, answers a fresh search and keeps the other results', (_, changed, change) => {
    const cache = new SceneResultCache();
    const before = cache.search(book(), 'harbour', WORDS);
    const next = reloaded(book());
    change(next);
    const after = cache.search(next, 'harbour', WORDS);
    expect(after).toEqual(searchScenes(next, 'harbour', WORDS));
    for (const id of ['arrival', 'dock', 'night', 'calm']) {
      if (changed.includes(id)) expect(byId(after, id)).not.toBe(byId(before, id));
      else expect(byId(after, id)).toBe(byId(before, id));
    }
  });

  it('drops a scene whose last match went and lists one that gained its first', () => {
    const cache = new SceneResultCache();
    const first = book();
    sceneOf(first, 'calm').scene.content = storedDoc('Still water.');
    expect(cache.search(first, 'harbour', WORDS).map((r) => r.sceneId)).toEqual(['arrival', 'dock', 'night']);
    const next = reloaded(first);
    sceneOf(next, 'calm').scene.content = storedDoc('The harbour again.');
    sceneOf(next, 'dock').scene.content = storedDoc('Still water.');
    expect(cache.search(next, 'harbour', WORDS).map((r) => r.sceneId)).toEqual(['arrival', 'night', 'calm']);
  });

  it.each<[string, string, SearchOptions]>([
    ['another query', 'rope', WORDS],
    ['case sensitive', 'The', { wholeWord: true, caseSensitive: true }],
    ['not whole words', 'harb', { wholeWord: false, caseSensitive: false }],
  ])('searches everything again for %s', (_, query, options) => {
    const cache = new SceneResultCache();
    const manuscript = book();
    const before = cache.search(manuscript, 'the', WORDS);
    const after = cache.search(reloaded(manuscript), query, options);
    expect(after).toEqual(searchScenes(manuscript, query, options));
    for (const result of after) expect(before).not.toContain(result);
  });

  it('finds nothing for an empty query or no project, and searches again after either', () => {
    const cache = new SceneResultCache();
    const manuscript = book();
    cache.search(manuscript, 'harbour', WORDS);
    expect(cache.search(undefined, 'harbour', WORDS)).toEqual([]);
    expect(cache.search(manuscript, '  ', WORDS)).toEqual([]);
    expect(cache.search(manuscript, 'harbour', WORDS)).toEqual(searchScenes(manuscript, 'harbour', WORDS));
  });
});
