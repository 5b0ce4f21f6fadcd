import { beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../records/db';
import { insertMatter } from '../operations/matterPages';
import { insertNote } from '../operations/notes';
import {
  BACKUP_FORMAT,
  backupRepairs,
  backupText,
  exportProjectBackup,
  latestEditTime,
  parseProjectBackup,
  restoreProjectBackup,
  type ProjectBackup,
} from './projectBackup';
import { createProject } from '../operations/projects';
import { referencedPictures } from '../pictures/referencedPictures';
import { storeSnapshot } from '../operations/snapshots';
import { BOOK_ID, entityRecord, freshDatabase, paragraphsDoc, sceneRecord, seedBook, storedDoc } from '../records/testSupport';
import { serializeDoc } from '../content/parseDoc';

beforeEach(async () => {
  await freshDatabase();
});

async function everything(): Promise<Record<string, unknown[]>> {
  const result: Record<string, unknown[]> = {};
  for (const table of appDb.tables) result[table.name] = await table.toArray();
  return result;
}

describe('writing a project file', () => {
  it('holds every record of the project, by id, members in the file order', async () => {
    await seedBook({ P: { C: ['S2', 'S1'] } });
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    await insertMatter(BOOK_ID, 'front', 'Dedication');
    await insertNote(BOOK_ID);
    await storeSnapshot(BOOK_ID, { id: 'S1', kind: 'scene', title: 'S1', content: '' });
    const backup = await exportProjectBackup(BOOK_ID);
    expect(Object.keys(backup)).toEqual([
      'format', 'version', 'exportedAt', 'project', 'parts', 'chapters', 'scenes',
      'entities', 'matter', 'events', 'notes', 'snapshots',
    ]);
    expect(backup).toMatchObject({ format: BACKUP_FORMAT, version: 5, project: { id: BOOK_ID } });
    expect(backup.scenes.map((s) => s.id)).toEqual(['S1', 'S2']);
    expect([backup.matter.length, backup.notes.length, backup.snapshots.length, backup.entities.length]).toEqual([1, 1, 1, 0]);
    const text = backupText(backup);
    expect(text.startsWith('{\n  "format": "novel-app-backup",')).toBe(true);
    expect(text.endsWith('}')).toBe(true);
    await expect(exportProjectBackup('missing')).rejects.toThrow('Project not found');
  });
});

describe('reading a project file', () => {
  const minimal = { format: BACKUP_FORMAT, version: 1, exportedAt: '2020-01-01T00:00:00.000Z', project: { id: 'p', title: 'Old' }, parts: [], chapters: [], scenes: [] };

  it.each<[string, string, string]>([
    ['not JSON', '{"format": ', 'That file is not valid JSON.'],
    ['not an object', '[1, 2]', 'That file was not exported from this app.'],
    ['no format', JSON.stringify({ ...minimal, format: undefined }), 'That file was not exported from this app.'],
    ['another format', JSON.stringify({ ...minimal, format: 'other-app' }), 'That file was not exported from this app.'],
    ['version 7', JSON.stringify({ ...minimal, version: 7 }), 'Unsupported backup version: 7'],
    ['no version', JSON.stringify({ ...minimal, version: undefined }), 'Unsupported backup version: undefined'],
    ['no scenes', JSON.stringify({ ...minimal, scenes: undefined }), 'That backup file is missing data.'],
    ['no project', JSON.stringify({ ...minimal, project: undefined }), 'That backup file is missing data.'],
    ['a project without an id', JSON.stringify({ ...minimal, project: { title: 'x' } }), 'That backup file is missing data.'],
    [
      'a record of another project',
      JSON.stringify({ ...minimal, scenes: [sceneRecord('s', 'c', 0, 'elsewhere')] }),
      'That backup file is missing data.',
    ],
    ['a record without an id', JSON.stringify({ ...minimal, notes: [{ projectId: 'p' }] }), 'That backup file is missing data.'],
  ])('refuses a file with %s', (_, text, message) => {
    expect(() => parseProjectBackup(text)).toThrow(message);
  });

  it('counts only brackets outside texts when it bounds the nesting', () => {
    const deep = (levels: number) => `${'['.repeat(levels)}${']'.repeat(levels)}`;
    // Were these brackets counted, the nesting after them would be cut.
    const title = `"${'{['.repeat(50)} \\" ${'['.repeat(20)} \\\\`;
    const keep = JSON.parse(deep(20)) as unknown;
    const text = JSON.stringify({ ...minimal, project: { id: 'p', title, keep, print: '@' } }).replace('"@"', deep(70_000));
    const backup = parseProjectBackup(text);
    expect(backup.project).toMatchObject({ title, keep });
    expect(backup.project).not.toHaveProperty('print');
    expect(backupRepairs(backup).deepMembers).toBe(1);
    // Left open, the deep value is still not JSON.
    expect(() => parseProjectBackup(text.slice(0, text.length - 40_000))).toThrow('That file is not valid JSON.');
  });

  it.each<[string, { parts: string[]; chapters: [string, string][]; scenes: [string, string][] }, [string, [string, string[]][]][]]>([
    [
      'scenes without a chapter, into the last part',
      { parts: ['P', 'Q'], chapters: [['C', 'P']], scenes: [['S', 'C'], ['T', 'gone']] },
      [['P', [['C', ['S']]]], ['Q', [['Recovered', ['T']]]]],
    ],
    [
      'scenes and chapters with no part at all',
      { parts: [], chapters: [['C', 'gone']], scenes: [['S', 'C'], ['T', '']] },
      [['Recovered', [['C', ['S']], ['Recovered', ['T']]]]],
    ],
  ])('gathers %s under "Recovered"', (_, layout, tree) => {
    const file = {
      ...minimal,
      parts: layout.parts.map((id, order) => ({ id, projectId: 'p', title: id, order })),
      chapters: layout.chapters.map(([id, partId], order) => ({ id, projectId: 'p', partId, title: id, order })),
      scenes: layout.scenes.map(([id, chapterId], order) => sceneRecord(id, chapterId, order, 'p')),
    };
    const backup = parseProjectBackup(JSON.stringify(file));
    const titled = <T extends { id: string; title: string; order: number }>(list: T[], of: (r: T) => boolean) =>
      list.filter(of).sort((a, b) => a.order - b.order);
    const shown = titled(backup.parts, () => true).map((p) => [
      p.title,
      titled(backup.chapters, (c) => c.partId === p.id).map((c) => [c.title, titled(backup.scenes, (s) => s.chapterId === c.id).map((s) => s.id)]),
    ]);
    expect(shown).toEqual(tree);
    expect(backup.scenes).toHaveLength(layout.scenes.length);
  });

  it('reads a version-1 file without the later lists as empty ones', () => {
    const backup = parseProjectBackup(JSON.stringify({ ...minimal, notes: 'none' }));
    expect(backup).toMatchObject({ entities: [], matter: [], events: [], notes: [], snapshots: [], version: 1 });
  });
});

describe('restoring a project file', () => {
  it('replaces the project and leaves the others alone', async () => {
    await seedBook({ P: { C: ['S1', 'S2'] } });
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    const saved = await exportProjectBackup(BOOK_ID);
    await appDb.scenes.delete('S2');
    await appDb.scenes.add(sceneRecord('S3', 'C', 2));
    await restoreProjectBackup(saved);
    expect((await appDb.scenes.where('projectId').equals(BOOK_ID).primaryKeys()).sort()).toEqual(['S1', 'S2']);
    expect(await appDb.scenes.get('T1')).toBeDefined();
  });

  it('never writes into another project', async () => {
    await seedBook({ P: { C: ['S1'] } });
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    const saved = await exportProjectBackup(BOOK_ID);
    const before = await everything();
    // A record with the other project's id is refused before writing…
    const injected: ProjectBackup = { ...saved, scenes: [...saved.scenes, sceneRecord('new', 'D', 1, 'other')] };
    await expect(restoreProjectBackup(injected)).rejects.toThrow('That backup file is missing data.');
    expect(await everything()).toEqual(before);
    // …and one using the other project's scene id is added under an id of its own.
    const clashing: ProjectBackup = { ...saved, scenes: [...saved.scenes, { ...sceneRecord('T1', 'C', 1), title: 'Mine' }] };
    await restoreProjectBackup(clashing);
    expect(await appDb.scenes.get('T1')).toEqual(before.scenes?.find((s) => (s as { id: string }).id === 'T1'));
    const mine = await appDb.scenes.where('projectId').equals(BOOK_ID).toArray();
    expect(mine.map((s) => s.title).sort()).toEqual(['Mine', 'S1']);
    expect(mine.find((s) => s.title === 'Mine')?.id).not.toBe('T1');
  });

  it('finds the newest edit of the stored project', async () => {
    await seedBook({ P: { C: ['S1'] } });
    await appDb.scenes.update('S1', { updatedAt: 5_000 });
    expect(await latestEditTime(BOOK_ID)).toBe(5_000);
    expect(await latestEditTime('missing')).toBe(0);
  });
});

describe('referencedPictures', () => {
  it('collects the pictures every record uses, bare names only', async () => {
    const project = await createProject('Pictures');
    await appDb.projects.update(project.id, {
      coverImage: 'cover.jpg',
      printStyle: {
        customOrnaments: { scene: { file: 'scene.svg' }, chapter: { file: '' }, part: {} },
        chapterArt: { file: 'art.png' },
        chapterFrame: { corner: 'corner.svg' },
        chapterVerso: { file: '../../escape.png' },
      },
    });
    const [chapter] = await appDb.chapters.where('projectId').equals(project.id).toArray();
    await appDb.chapters.update(chapter?.id ?? '', { print: { art: { file: 'own-art.png' } } });
    const [scene] = await appDb.scenes.where('projectId').equals(project.id).toArray();
    const withPicture = paragraphsDoc('Text');
    withPicture.content?.push({ type: 'bundleImage', attrs: { name: 'inline.webp', alt: '', placement: 'full' } });
    await appDb.scenes.update(scene?.id ?? '', { content: serializeDoc(withPicture) });
    const noteId = await insertNote(project.id);
    await appDb.notes.update(noteId, { content: '{"not": "a doc"' });
    await appDb.entities.add(
      entityRecord('e', 'E', [], { projectId: project.id, images: ['portrait.png', { name: 'gallery.gif', caption: '' }] }),
    );
    await insertMatter(project.id, 'front', 'Page', storedDoc('no pictures'));
    const names = referencedPictures(await exportProjectBackup(project.id));
    expect([...names].sort()).toEqual(
      ['art.png', 'corner.svg', 'cover.jpg', 'gallery.gif', 'inline.webp', 'own-art.png', 'portrait.png', 'scene.svg'].sort(),
    );
  });
});
