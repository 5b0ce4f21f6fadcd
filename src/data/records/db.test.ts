import Dexie from 'dexie';
import { afterEach, describe, expect, it } from 'vitest';

import { DATABASE_NAME, appDb, openAppDb } from './db';
import { freshDatabase } from './testSupport';

const opened: Dexie[] = [];
afterEach(() => {
  for (const db of opened.splice(0)) db.close();
});

function track<T extends Dexie>(db: T): T {
  opened.push(db);
  return db;
}

/** The stores and indexes a database really holds, read from IndexedDB. */
function describeStores(db: Dexie): Record<string, { key: unknown; indexes: string[] }> {
  const idb = db.backendDB();
  const tx = idb.transaction([...idb.objectStoreNames], 'readonly');
  const result: Record<string, { key: unknown; indexes: string[] }> = {};
  for (const name of idb.objectStoreNames) {
    const store = tx.objectStore(name);
    const indexes = [...store.indexNames].map((i) => {
      const index = store.index(i);
      expect(index.unique).toBe(false);
      expect(index.multiEntry).toBe(false);
      return i;
    });
    result[name] = { key: store.keyPath, indexes: indexes.sort() };
  }
  return result;
}

describe('the novel-app database', () => {
  it('opens at version 7 (IndexedDB version 70) with every store and index', async () => {
    await freshDatabase();
    await appDb.open();
    expect(appDb.name).toBe(DATABASE_NAME);
    expect(appDb.backendDB().version).toBe(70);
    expect(describeStores(appDb)).toEqual({
      projects: { key: 'id', indexes: ['title'] },
      parts: { key: 'id', indexes: ['order', 'projectId'] },
      chapters: { key: 'id', indexes: ['order', 'partId', 'projectId'] },
      scenes: { key: 'id', indexes: ['chapterId', 'order', 'projectId'] },
      entities: { key: 'id', indexes: ['name', 'projectId', 'type'] },
      matter: { key: 'id', indexes: ['order', 'position', 'projectId'] },
      events: { key: 'id', indexes: ['order', 'projectId', 'sceneId'] },
      notes: { key: 'id', indexes: ['order', 'projectId'] },
      images: { key: ['projectId', 'name'], indexes: ['projectId'] },
      snapshots: { key: 'id', indexes: ['projectId', 'takenAt', 'targetId'] },
    });
  });

  it('upgrades a database written at version 5, keeping every record', async () => {
    const name = 'upgrade-from-5';
    // An older build: only versions 1 to 5 declared, written independently
    // of the current schema so a changed index would show here.
    const old = track(new Dexie(name));
    old.version(1).stores({
      projects: 'id, title',
      parts: 'id, projectId, order',
      chapters: 'id, projectId, partId, order',
      scenes: 'id, projectId, chapterId, order',
    });
    old.version(2).stores({ entities: 'id, projectId, type, name' });
    old.version(3).stores({ matter: 'id, projectId, position, order' });
    old.version(4).stores({ events: 'id, projectId, order, sceneId' });
    old.version(5).stores({ notes: 'id, projectId, order' });
    const records = {
      projects: { id: 'p', title: 'Old book', author: 'A', targetWords: 1, createdAt: 1, updatedAt: 2 },
      parts: { id: 'pt', projectId: 'p', title: 'Part one', order: 0, targetWords: 0 },
      chapters: { id: 'c', projectId: 'p', partId: 'pt', title: 'One', order: 0, targetWords: 0, numbered: true },
      scenes: { id: 's', projectId: 'p', chapterId: 'c', title: 'S', content: 'plain old text', order: 0 },
      entities: { id: 'e', projectId: 'p', type: 'lore', name: 'Rune' },
      matter: { id: 'm', projectId: 'p', position: 'front', title: 'Dedication', order: 0 },
      events: { id: 'ev', projectId: 'p', title: 'Flood', order: 0 },
      notes: { id: 'n', projectId: 'p', title: 'Research', order: 0 },
    };
    for (const [table, record] of Object.entries(records)) await old.table(table).add(record);
    expect(old.backendDB().version).toBe(50);
    old.close();

    const db = track(openAppDb(name));
    await db.open();
    expect(db.backendDB().version).toBe(70);
    for (const [table, record] of Object.entries(records)) {
      expect(await db.table(table).toArray()).toEqual([record]);
    }
    expect(await db.images.count()).toBe(0);
    await db.snapshots.add({
      id: 'copy',
      projectId: 'p',
      targetId: 's',
      targetKind: 'scene',
      targetTitle: 'S',
      label: 'Copy 1',
      auto: false,
      content: '',
      wordCount: 0,
      takenAt: 3,
    });
    expect(await db.snapshots.where('targetId').equals('s').count()).toBe(1);
    await db.delete();
  });
});
