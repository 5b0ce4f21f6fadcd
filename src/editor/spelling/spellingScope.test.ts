import { describe, expect, it } from 'vitest';

import { manuscriptOf } from '../../data/operations/outlineFixture';
import type { MatterItem } from '../../data/records/records';
import { chapterOfScene, spellingDocuments } from './spellingScope';

const parts = manuscriptOf([
  ['One', [['Arrival', ['Dock', 'Quay']], ['Storm', ['Gale']]]],
  ['Two', [['Empty', []]]],
]).parts;

const page = (id: string, included: boolean): MatterItem => ({
  id, projectId: 'book', position: 'front', title: id, content: '', order: 0, included, updatedAt: 0,
});
const matter = [page('dedication', true), page('draft-notes', false)];

describe('spellingDocuments', () => {
  it.each<[string, 'book' | 'chapter' | 'scene', string | undefined, string[]]>([
    ['the whole book with its included matter', 'book', 'quay', ['dock', 'quay', 'gale', 'dedication']],
    ['the chapter of the selected scene', 'chapter', 'quay', ['dock', 'quay']],
    ['the selected scene', 'scene', 'gale', ['gale']],
    ['no chapter without a selection', 'chapter', undefined, []],
    ['no scene for an unknown id', 'scene', 'gone', []],
  ])('%s', (_name, scope, selected, ids) => {
    expect(spellingDocuments(parts, matter, scope, selected).map((d) => d.id)).toEqual(ids);
  });

  it('finds the chapter that holds a scene', () => {
    expect(chapterOfScene(parts, 'gale')).toBe('storm');
    expect(chapterOfScene(parts, 'gone')).toBeUndefined();
  });
});
