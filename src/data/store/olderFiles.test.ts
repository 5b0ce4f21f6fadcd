import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { galleryImages, portraitImageName } from '../pictures/entityImages';
import { filterByTitle, filterOutline, jumpEntries } from '../operations/outline';
import { BACKUP_FORMAT, parseProjectBackup } from '../folders/projectBackup';
import { POV_FIELD, sceneFieldDisplay, sceneFieldOptions, sortScenesByField } from '../operations/sceneFields';
import { allScenes, currentDocument, findNameClash, mentionCandidates, scenesMentioning, totalWords } from '../operations/selectors';
import { required } from '../records/testSupport';
import { dailyWords } from '../operations/wordHistory';
import { importProjectText } from './projectFileActions';
import { resetStore, state } from './storeTestSupport';

beforeEach(resetStore);
afterEach(() => {
  vi.unstubAllGlobals();
});

// A version-1 file as an old release or a hand edit leaves it: most members
// later versions write are missing, and a few hold the wrong kind of value.
const sparse = {
  format: BACKUP_FORMAT,
  version: 1,
  exportedAt: '2020-01-01T00:00:00.000Z',
  project: { id: 'old', title: 'Old Book', wordHistory: { baseline: 10 }, sceneFields: 'none', extra: 'kept' },
  parts: [{ id: 'p', projectId: 'old' }],
  chapters: [{ id: 'c', projectId: 'old', partId: 'p', title: 'One' }],
  scenes: [
    { id: 's1', projectId: 'old', chapterId: 'c', title: 'First', content: 'Plain old text', wordCount: '3', fields: 'x' },
    { id: 's2', projectId: 'old', chapterId: 'c', order: 1, status: 'finished' },
  ],
  entities: [
    { id: 'e', projectId: 'old', name: 'Ann', fields: [{ label: 'Age' }], relationships: [{ targetId: 'x' }], images: 'face.png' },
  ],
  matter: [{ id: 'm', projectId: 'old', title: 'Dedication' }],
  events: [{ id: 'v', projectId: 'old', title: 'Storm' }],
  notes: [{ id: 'n', projectId: 'old' }],
};

describe('a project file with members missing', () => {
  it('reads every record whole, keeping what the file holds', () => {
    const backup = parseProjectBackup(JSON.stringify(sparse));
    expect(backup.project).toMatchObject({ title: 'Old Book', author: '', extra: 'kept', wordHistory: { baseline: 10, days: {} } });
    expect(backup.project).not.toHaveProperty('sceneFields');
    expect(backup.scenes[0]).toMatchObject({ pov: '', synopsis: '', status: 'todo', wordCount: 0, content: 'Plain old text' });
    expect(backup.scenes[0]).not.toHaveProperty('fields');
    expect(backup.scenes[1]).toMatchObject({ title: '', content: '', order: 1, status: 'todo' });
    const entity = required(backup.entities[0]);
    expect(entity).toMatchObject({ type: 'lore', aliases: [], role: '', summary: '' });
    expect(entity.fields).toEqual([{ id: expect.any(String) as unknown, label: 'Age', group: '', value: '' }]);
    expect(entity.relationships[0]).toMatchObject({ targetId: 'x', label: '', inverseLabel: '', note: '' });
    expect(entity).not.toHaveProperty('images');
    expect(backup.matter[0]).toMatchObject({ position: 'front', included: true, content: '' });
    expect(backup.events[0]).toMatchObject({ entityIds: [], whenLabel: '', description: '' });
    expect(backup.notes[0]).toMatchObject({ title: '', content: '' });
  });

  it('opens, and every view’s selectors run over it', async () => {
    expect(await importProjectText(JSON.stringify(sparse), () => true)).toBe(true);
    const { manuscript, entities, matter, notes } = state();
    const book = required(manuscript);
    const scenes = allScenes(book);
    expect(scenes.map((s) => s.id)).toEqual(['s1', 's2']);
    expect(totalWords(book)).toBe(0);
    expect(scenesMentioning(book, 'e')).toEqual([]);
    expect(mentionCandidates(entities, 'an').map((c) => c.label)).toEqual(['Ann']);
    expect(findNameClash(entities, 'ann', undefined)?.id).toBe('e');
    expect(filterOutline(book, 'first')[0]?.chapters[0]?.scenes.map((s) => s.id)).toEqual(['s1']);
    expect(jumpEntries(book, matter).map((j) => j.kind)).toEqual(['matter', 'chapter', 'scene', 'scene']);
    expect(filterByTitle(notes, 'x')).toEqual([]);
    expect(sceneFieldOptions(scenes, POV_FIELD)).toEqual([]);
    expect(sortScenesByField(scenes, POV_FIELD).map((s) => sceneFieldDisplay(s, POV_FIELD))).toEqual(['—', '—']);
    expect(dailyWords(required(book.project.wordHistory), new Date(), new Date())).toHaveLength(1);
    expect([portraitImageName(required(entities[0])), galleryImages(required(entities[0]))]).toEqual([undefined, []]);
    expect(currentDocument(state())?.id).toBe('s1');
  });
});

// Lists whose own members are malformed: only the members are checked, so
// one bad item must not reach a view, nor take the good items with it.
describe('a project file with malformed list items', () => {
  const file = (project: Record<string, unknown>, more: Record<string, unknown> = {}) =>
    JSON.stringify({ ...sparse, project: { ...sparse.project, ...project }, ...more });

  it.each([
    ['null', [null], []],
    ['a text', ['Mood'], []],
    ['a field without an id', [{ label: 'Mood', type: 'text' }], []],
    ['options as a text', [{ id: 'f', label: 'Mood', type: 'list', options: 'a, b' }], [{ id: 'f', label: 'Mood', type: 'list' }]],
    ['options holding a number', [{ id: 'f', label: 'Mood', type: 'list', options: ['a', 3] }], [{ id: 'f', label: 'Mood', type: 'list', options: ['a'] }]],
    ['an unknown type and no label', [{ id: 'f', type: 'date' }], [{ id: 'f', label: '', type: 'text' }]],
    ['good beside bad', [null, { id: 'g', label: 'Day', type: 'text' }, 7], [{ id: 'g', label: 'Day', type: 'text' }]],
  ])('scene fields holding %s keep only whole fields', (_, sceneFields, kept) => {
    expect(parseProjectBackup(file({ sceneFields })).project.sceneFields).toEqual(kept);
  });

  it('drops the bad items of the other lists and keeps the good ones', () => {
    const backup = parseProjectBackup(
      file({ dictionary: ['quill', 3, null] }, {
        scenes: [{ id: 's1', projectId: 'old', chapterId: 'c', fields: { mood: 'grim', day: 3, when: null } }],
        entities: [{
          id: 'e', projectId: 'old', name: 'Ann', aliases: ['Annie', {}],
          fields: [null, { label: 'Age' }, 'x'], relationships: ['r', { targetId: 'b' }],
          images: [3, 'a.png', { name: 'b.png' }, { caption: 'no name' }, { name: 'c.png', caption: 1 }],
        }],
        matter: [{ id: 'm', projectId: 'old', title: 'Page', kind: 'poem', includeIn: 'radio' }],
        events: [{ id: 'v', projectId: 'old', entityIds: ['e', null, 4] }],
      }),
    );
    expect(backup.project.dictionary).toEqual(['quill']);
    expect(backup.scenes[0]?.fields).toEqual({ mood: 'grim' });
    const entity = required(backup.entities[0]);
    expect(entity.aliases).toEqual(['Annie']);
    expect(entity.fields.map((f) => f.label)).toEqual(['Age']);
    expect(entity.relationships.map((r) => r.targetId)).toEqual(['b']);
    expect(entity.images).toEqual(['a.png', { name: 'b.png', caption: '' }, { name: 'c.png', caption: '' }]);
    expect(backup.matter[0]).not.toHaveProperty('kind');
    expect(backup.matter[0]).not.toHaveProperty('includeIn');
    expect(backup.events[0]?.entityIds).toEqual(['e']);
  });

  it('opens, and the scene-field selectors run over every field kept', async () => {
    const sceneFields = [null, 'Mood', { id: 'f', label: 'Mood', type: 'list', options: 'a, b' }, { id: 'c', label: 'Done', type: 'checkbox' }];
    expect(await importProjectText(file({ sceneFields }), () => true)).toBe(true);
    const book = required(state().manuscript);
    const defs = required(book.project.sceneFields);
    expect(defs.map((d) => d.id)).toEqual(['f', 'c']);
    for (const def of defs) {
      expect(sceneFieldOptions(allScenes(book), def)).toEqual([]);
      expect(sortScenesByField(allScenes(book), def)).toHaveLength(2);
    }
  });
});
