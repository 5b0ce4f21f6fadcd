import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { updateChapter } from './chapters';
import { appDb } from '../records/db';
import { loadProjectTree, nextOrder } from './loadProjectTree';
import { updateMatter, insertMatter } from './matterPages';
import { updatePart } from './parts';
import { createProject, deleteProject, listProjects, openProjectOrLatest, updateProject } from './projects';
import { relocateScene, updateScene } from './scenes';
import { storeSnapshot } from './snapshots';
import { BOOK_ID, SEED_TIME, freshDatabase, sceneRecord, seedBook } from '../records/testSupport';
import { insertEvent } from './timelineEvents';
import { createEntity } from './entities';
import { insertNote } from './notes';

beforeEach(freshDatabase);
afterEach(() => {
  vi.useRealTimers();
});

function atTime(ms: number): void {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(ms);
}

describe('createProject', () => {
  it('makes one part, chapter and scene, all at order 0 and the same time', async () => {
    atTime(5_000);
    const project = await createProject('The Tide', 'Ada');
    expect(project).toEqual({
      id: project.id,
      title: 'The Tide',
      author: 'Ada',
      targetWords: 90000,
      createdAt: 5_000,
      updatedAt: 5_000,
    });
    const tree = await loadProjectTree(project.id);
    const part = tree?.parts[0];
    const chapter = part?.chapters[0];
    expect(tree?.parts).toHaveLength(1);
    expect(part).toMatchObject({ title: 'Part one', order: 0, targetWords: 0 });
    expect(chapter).toMatchObject({ title: 'Chapter one', order: 0, targetWords: 0, numbered: true });
    expect(chapter?.scenes).toEqual([
      {
        id: chapter?.scenes[0]?.id,
        projectId: project.id,
        chapterId: chapter?.id,
        title: 'Opening',
        synopsis: '',
        content: '',
        status: 'todo',
        pov: '',
        wordCount: 0,
        order: 0,
        updatedAt: 5_000,
      },
    ]);
  });
});

describe('listing and opening projects', () => {
  it('lists newest first and opens the asked-for project, else the newest', async () => {
    atTime(1);
    const old = await createProject('Old');
    atTime(2);
    const recent = await createProject('Recent');
    expect((await listProjects()).map((p) => p.title)).toEqual(['Recent', 'Old']);
    expect((await openProjectOrLatest(old.id))?.id).toBe(old.id);
    expect((await openProjectOrLatest('gone'))?.id).toBe(recent.id);
    expect((await openProjectOrLatest(undefined))?.id).toBe(recent.id);
    await freshDatabase();
    expect(await openProjectOrLatest(undefined)).toBeUndefined();
  });
});

describe('loadProjectTree', () => {
  it('sorts every level and leaves out records whose parent is not in the project', async () => {
    await seedBook({ P1: { C1: ['S1', 'S2'] }, P2: { C2: ['S3'] } });
    await seedBook({ Q: { D: ['T'] } }, 'other');
    await appDb.parts.update('P1', { order: 5 });
    await appDb.scenes.update('S1', { order: 9 });
    await appDb.scenes.add(sceneRecord('stray', 'D', 0)); // a scene of this project under another's chapter
    const tree = await loadProjectTree(BOOK_ID);
    expect(tree?.parts.map((p) => [p.id, p.chapters.map((c) => [c.id, c.scenes.map((s) => s.id)])])).toEqual([
      ['P2', [['C2', ['S3']]]],
      ['P1', [['C1', ['S2', 'S1']]]],
    ]);
    expect(await loadProjectTree('missing')).toBeUndefined();
    expect(await nextOrder('scenes', 'C1')).toBe(10);
    expect(await nextOrder('chapters', 'empty-part')).toBe(0);
  });
});

describe('updates and time stamps', () => {
  it.each<[string, () => Promise<void>, string, string, boolean]>([
    ['a project update', () => updateProject(BOOK_ID, { author: 'Ada' }), 'projects', BOOK_ID, true],
    ['a scene update', () => updateScene('S1', { title: 'New' }), 'scenes', 'S1', true],
    ['a part update', () => updatePart('P1', { title: 'Prelude' }), 'parts', 'P1', false],
    ['a chapter update', () => updateChapter('C1', { numbered: false }), 'chapters', 'C1', false],
    ['a scene move', () => relocateScene('S1', 'C1', 1), 'scenes', 'S1', false],
  ])('%s stamps updatedAt: %s', async (_, change, table, id, stamped) => {
    await seedBook({ P1: { C1: ['S1', 'S2'] } });
    atTime(77_000);
    await change();
    const record = (await appDb.table(table).get(id)) as { updatedAt?: number };
    expect(record.updatedAt === 77_000).toBe(stamped);
    if (!stamped && record.updatedAt !== undefined) expect(record.updatedAt).toBe(SEED_TIME);
  });

  it('removes a member patched to undefined and ignores ids that are not stored', async () => {
    await seedBook({ P1: { C1: ['S1'] } });
    await updateProject(BOOK_ID, { coverImage: 'c.png' });
    await updateProject(BOOK_ID, { coverImage: undefined });
    expect(await appDb.projects.get(BOOK_ID)).not.toHaveProperty('coverImage');
    const page = await insertMatter(BOOK_ID, 'front', 'Dedication');
    expect(await appDb.matter.get(page)).toMatchObject({ kind: 'dedication', included: true, order: 0 });
    await updateMatter(page, { includeIn: 'ebook' });
    await updateMatter(page, { includeIn: undefined });
    expect(await appDb.matter.get(page)).not.toHaveProperty('includeIn');
    await expect(updateScene('nope', { title: 'x' })).resolves.toBeUndefined();
    expect(await appDb.scenes.get('nope')).toBeUndefined();
  });

  it('never moves a record to another project through a patch', async () => {
    await seedBook({ P1: { C1: ['S1'] } });
    await updateScene('S1', { title: 'T', projectId: 'elsewhere', id: 'x' } as never);
    expect(await appDb.scenes.get('S1')).toMatchObject({ projectId: BOOK_ID, title: 'T' });
  });
});

describe('deleteProject', () => {
  it('removes every record and picture of the project and nothing of others', async () => {
    await seedBook({ P1: { C1: ['S1'] } });
    await seedBook({ Q: { D: ['T'] } }, 'other');
    for (const projectId of [BOOK_ID, 'other']) {
      await createEntity(projectId, 'lore');
      await insertMatter(projectId, 'back', 'Afterword');
      await insertEvent(projectId);
      await insertNote(projectId);
      await storeSnapshot(projectId, { id: 'x', kind: 'scene', title: 'x', content: '' });
      await appDb.images.add({ projectId, name: 'a.png', bytes: new Uint8Array([1]), mime: 'image/png', addedAt: 1 });
    }
    await deleteProject(BOOK_ID);
    for (const table of appDb.tables) {
      const rows = (await table.toArray()) as { projectId?: string; id?: string }[];
      expect(rows.some((r) => r.projectId === BOOK_ID || r.id === BOOK_ID)).toBe(false);
      expect(rows.length).toBeGreaterThan(0);
    }
  });
});
