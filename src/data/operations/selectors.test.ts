import { describe, expect, it } from 'vitest';

import { galleryImages, portraitImageName } from '../pictures/entityImages';
import type { Manuscript, MatterItem, Note } from '../records/records';
import { currentDocument, findNameClash, mentionCandidates, scenesMentioning, totalWords, type DocumentSelection } from './selectors';
import { BOOK_ID, entityRecord, mention, sceneRecord, storedDoc, text } from '../records/testSupport';

const manuscript: Manuscript = {
  project: { id: BOOK_ID, title: 'Book', author: '', targetWords: 1, createdAt: 0, updatedAt: 0 },
  parts: [
    {
      id: 'P',
      projectId: BOOK_ID,
      title: '',
      order: 0,
      targetWords: 0,
      chapters: [
        {
          id: 'C',
          projectId: BOOK_ID,
          partId: 'P',
          title: '',
          order: 0,
          targetWords: 0,
          numbered: true,
          scenes: [
            { ...sceneRecord('S1', 'C', 0), wordCount: 120, content: storedDoc([text('Ann', mention('ann'))]) },
            // The id appears as plain text only: no mention.
            { ...sceneRecord('S2', 'C', 1), wordCount: 30, content: storedDoc('ann') },
            { ...sceneRecord('S3', 'C', 2), wordCount: 5, content: storedDoc([text('Nan', mention('ann'))]) },
          ],
        },
      ],
    },
  ],
};

describe('manuscript selectors', () => {
  it('sums the words and finds the scenes that mention an entry', () => {
    expect(totalWords(manuscript)).toBe(155);
    expect(totalWords(undefined)).toBe(0);
    expect(scenesMentioning(manuscript, 'ann').map((s) => s.id)).toEqual(['S1', 'S3']);
    expect(scenesMentioning(manuscript, undefined)).toEqual([]);
  });
});

describe('mention candidates and name clashes', () => {
  const twelve = Array.from({ length: 12 }, (_, i) => entityRecord(`e${String(i)}`, `Entry ${String(i)}`));

  it('offers the first eight by name for a blank query', () => {
    const found = mentionCandidates(twelve, '  ');
    expect(found.map((c) => c.label)).toEqual(twelve.slice(0, 8).map((e) => e.name));
  });

  it('matches a name, else the first alias that holds the query', () => {
    const people = [
      entityRecord('a', 'Annabel', ['Belle']),
      entityRecord('b', 'Robert', ['Bob', 'Bobby']),
      entityRecord('c', 'Cat'),
    ];
    expect(mentionCandidates(people, ' BOB ').map((c) => [c.entity.id, c.label])).toEqual([['b', 'Bob']]);
    expect(mentionCandidates(people, 'bel').map((c) => [c.entity.id, c.label])).toEqual([['a', 'Annabel']]);
  });

  it('finds a clash by trimmed name or alias, other than the entry itself', () => {
    const people = [entityRecord('a', 'Ann', ['Nan ']), entityRecord('b', 'Ben')];
    expect(findNameClash(people, ' nan', 'b')?.id).toBe('a');
    expect(findNameClash(people, 'ann', 'a')).toBeUndefined();
    expect(findNameClash(people, '   ', undefined)).toBeUndefined();
  });
});

describe('currentDocument', () => {
  const page: MatterItem = { id: 'M', projectId: BOOK_ID, position: 'front', title: 'Dedication', content: 'x', order: 0, included: true, updatedAt: 0 };
  const note: Note = { id: 'N', projectId: BOOK_ID, title: 'Research', content: 'y', order: 0, updatedAt: 0 };
  const base: DocumentSelection = {
    rail: 'manuscript',
    manuscript,
    selectedSceneId: 'S2',
    matter: [page],
    selectedMatterId: undefined,
    notes: [note],
    selectedNoteId: undefined,
  };

  it.each<[string, Partial<DocumentSelection>, string | undefined]>([
    ['the selected scene', {}, 'scene:S2'],
    ['the matter page over the scene', { selectedMatterId: 'M' }, 'matter:M'],
    ['the scene when the page is gone', { selectedMatterId: 'gone' }, 'scene:S2'],
    ['the note on the research rail', { rail: 'research', selectedNoteId: 'N', selectedMatterId: 'M' }, 'note:N'],
    ['nothing on the research rail without a note', { rail: 'research' }, undefined],
    ['nothing when the scene is not in the tree', { selectedSceneId: 'gone' }, undefined],
  ])('%s', (_, change, expected) => {
    const doc = currentDocument({ ...base, ...change });
    expect(doc && `${doc.kind}:${doc.id}`).toBe(expected);
  });
});

describe('portrait and gallery', () => {
  const three = ['a.png', { name: 'b.jpg', caption: 'Harbour' }, 'c.svg'];

  it('takes the first picture as portrait unless one is set', () => {
    const implicit = entityRecord('x', 'X', [], { images: three });
    expect(portraitImageName(implicit)).toBe('a.png');
    expect(galleryImages(implicit).map((i) => i.name)).toEqual(['b.jpg', 'c.svg']);
    const explicit = entityRecord('x', 'X', [], { images: three, portraitImage: 'p.png' });
    expect(portraitImageName(explicit)).toBe('p.png');
    expect(galleryImages(explicit)).toEqual([
      { name: 'a.png', caption: '' },
      { name: 'b.jpg', caption: 'Harbour' },
      { name: 'c.svg', caption: '' },
    ]);
  });

  it('treats names that could leave the images folder as missing', () => {
    const hostile = entityRecord('x', 'X', [], { images: ['../secret.png', 'ok.png', { name: '/etc/a.png', caption: '' }] });
    expect(portraitImageName(hostile)).toBe('ok.png');
    expect(galleryImages(hostile)).toEqual([]);
    expect(portraitImageName(entityRecord('x', 'X', [], { portraitImage: '..\\up.png' }))).toBeUndefined();
  });
});
