import { beforeEach, describe, expect, it } from 'vitest';

import { manuscriptOf } from '../../data/operations/outlineFixture';
import type { MatterItem } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { goToOccurrence } from './spellingActions';
import type { Misspelling } from './spellingRules';

const page: MatterItem = { id: 'm1', projectId: 'book', position: 'back', title: 'Notes', content: '', order: 0, included: true, updatedAt: 0 };

beforeEach(() => {
  useProjectStore.setState(useProjectStore.getInitialState(), true);
  useProjectStore.setState({ manuscript: manuscriptOf([['', [['One', ['s1', 's2']]]]]), matter: [page], searchWholeWord: false, searchCaseSensitive: true });
});

// Occurrences in the order found: two in s1, one in s2, two on the matter page.
const group: Misspelling = {
  word: 'Zorp',
  count: 5,
  occurrences: [
    { word: 'Zorp', documentId: 's1', offset: 4 },
    { word: 'zorp', documentId: 's1', offset: 30 },
    { word: 'ZORP', documentId: 's2', offset: 0 },
    { word: 'zorp', documentId: 'm1', offset: 2 },
    { word: 'Zorp', documentId: 'm1', offset: 9 },
  ],
};

describe('goToOccurrence', () => {
  it.each<[number, string, number, 'scene' | 'matter']>([
    [0, 's1', 0, 'scene'],
    [1, 's1', 1, 'scene'],
    [2, 's2', 0, 'scene'],
    [4, 'm1', 1, 'matter'],
  ])('occurrence %i opens %s at its match %i', (k, documentId, index, kind) => {
    goToOccurrence(group, k);
    const s = useProjectStore.getState();
    expect(s).toMatchObject({ searchQuery: 'Zorp', searchWholeWord: true, searchCaseSensitive: false });
    expect(s.activeMatch).toMatchObject({ documentId, index });
    if (kind === 'scene') expect(s.selectedSceneId).toBe(documentId);
    else expect(s.selectedMatterId).toBe(documentId);
  });
});
