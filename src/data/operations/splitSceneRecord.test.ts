import { beforeEach, describe, expect, it, vi } from 'vitest';

import { deleteChapter } from './chapters';
import { appDb } from '../records/db';
import { parseDoc } from '../content/parseDoc';
import { deletePart } from './parts';
import { createProject, listProjects } from './projects';
import { deleteScene, updateScene } from './scenes';
import { countSnapshots, storeSnapshot } from './snapshots';
import { mergeSceneIntoPrevious, splitSceneRecord } from './splitSceneRecord';
import { BOOK_ID, freshDatabase, paragraphsDoc, scenesOf, seedBook, storedDoc } from '../records/testSupport';

beforeEach(freshDatabase);

async function copyOf(sceneId: string): Promise<void> {
  await storeSnapshot(BOOK_ID, { id: sceneId, kind: 'scene', title: sceneId, content: '' });
}

describe('splitSceneRecord', () => {
  it('adds the second half right after the scene with its status and point of view', async () => {
    await seedBook({ P: { C: ['S1', 'S2', 'S3'] } });
    await updateScene('S2', { status: 'drafting', pov: 'Ann', synopsis: 'Both halves', fields: { mood: 'dark' } });
    const id = await splitSceneRecord(
      'S2',
      { content: storedDoc('first'), wordCount: 1 },
      { title: 'Second half', content: storedDoc('second part'), wordCount: 2 },
    );
    expect(await scenesOf('C')).toEqual(['S1@0', 'S2@1', `${String(id)}@2`, 'S3@3']);
    const added = await appDb.scenes.get(id ?? '');
    expect(added).toMatchObject({
      title: 'Second half',
      synopsis: '',
      status: 'drafting',
      pov: 'Ann',
      wordCount: 2,
      chapterId: 'C',
      projectId: BOOK_ID,
    });
    expect(added).not.toHaveProperty('fields');
    expect(await appDb.scenes.get('S2')).toMatchObject({ content: storedDoc('first'), wordCount: 1, fields: { mood: 'dark' } });
  });

  it('gives nothing for a scene that is not stored', async () => {
    await seedBook({ P: { C: ['S1'] } });
    expect(await splitSceneRecord('gone', { content: '', wordCount: 0 }, { title: '', content: '', wordCount: 0 })).toBeUndefined();
    expect(await appDb.scenes.count()).toBe(1);
  });

  it('rolls the first half back when adding the second fails', async () => {
    await seedBook({ P: { C: ['S1'] } });
    await updateScene('S1', { content: storedDoc('whole'), wordCount: 1 });
    vi.spyOn(appDb.scenes, 'add').mockRejectedValueOnce(new Error('disk full'));
    await expect(
      splitSceneRecord('S1', { content: storedDoc('wh'), wordCount: 1 }, { title: 'x', content: '', wordCount: 0 }),
    ).rejects.toThrow('disk full');
    expect((await appDb.scenes.get('S1'))?.content).toBe(storedDoc('whole'));
    expect(await scenesOf('C')).toEqual(['S1@0']);
  });
});

describe('mergeSceneIntoPrevious', () => {
  it('appends the text to the previous scene, recounts, deletes the scene and its copies', async () => {
    await seedBook({ P: { C: ['S1', 'S2', 'S3'] } });
    await updateScene('S1', { content: storedDoc('One two', ''), wordCount: 2 });
    await updateScene('S2', { content: storedDoc('', 'three four five'), wordCount: 3 });
    await copyOf('S2');
    expect(await mergeSceneIntoPrevious('S2')).toBe('S1');
    const merged = await appDb.scenes.get('S1');
    expect(parseDoc(merged?.content ?? '')).toEqual(paragraphsDoc('One two', 'three four five'));
    expect(merged?.wordCount).toBe(5);
    expect(await scenesOf('C')).toEqual(['S1@0', 'S3@1']);
    expect(await countSnapshots('S2')).toBe(0);
  });

  it.each([
    ['the first scene of its chapter', 'S1'],
    ['a scene that is not stored', 'gone'],
  ])('changes nothing for %s', async (_, sceneId) => {
    await seedBook({ P: { C: ['S1', 'S2'] } });
    await copyOf('S1');
    expect(await mergeSceneIntoPrevious(sceneId)).toBeUndefined();
    expect(await scenesOf('C')).toEqual(['S1@0', 'S2@1']);
    expect(await countSnapshots('S1')).toBe(1);
  });
});

describe('deleting', () => {
  it('a part removes its chapters, their scenes and copies, but not matter or notes', async () => {
    await seedBook({ P: { C1: ['S1', 'S2'], C2: ['S3'] }, Q: { D: ['T'] } });
    for (const id of ['S1', 'S3', 'T', 'matter-page', 'note']) await copyOf(id);
    await deletePart('P');
    expect(await appDb.parts.toCollection().primaryKeys()).toEqual(['Q']);
    expect(await appDb.chapters.toCollection().primaryKeys()).toEqual(['D']);
    expect(await appDb.scenes.toCollection().primaryKeys()).toEqual(['T']);
    expect((await appDb.snapshots.toArray()).map((s) => s.targetId).sort()).toEqual(['T', 'matter-page', 'note']);
  });

  it('a chapter removes its scenes and their copies; a scene its copies', async () => {
    await seedBook({ P: { C1: ['S1'], C2: ['S2', 'S3'] } });
    for (const id of ['S1', 'S2', 'S3']) await copyOf(id);
    await deleteChapter('C1');
    await deleteScene('S2');
    expect(await appDb.scenes.toCollection().primaryKeys()).toEqual(['S3']);
    expect((await appDb.snapshots.toArray()).map((s) => s.targetId)).toEqual(['S3']);
  });

  it('a chapter is kept whole when deleting it fails part-way', async () => {
    await seedBook({ P: { C1: ['S1', 'S2'] } });
    vi.spyOn(appDb.chapters, 'delete').mockRejectedValueOnce(new Error('storage failed'));
    await expect(deleteChapter('C1')).rejects.toThrow('storage failed');
    expect(await scenesOf('C1')).toEqual(['S1@0', 'S2@1']);
  });
});

describe('createProject', () => {
  it('stores nothing when one of its records cannot be added', async () => {
    vi.spyOn(appDb.scenes, 'add').mockRejectedValueOnce(new Error('quota'));
    await expect(createProject('Doomed')).rejects.toThrow('quota');
    expect(await listProjects()).toEqual([]);
    expect(await appDb.parts.count()).toBe(0);
  });
});
