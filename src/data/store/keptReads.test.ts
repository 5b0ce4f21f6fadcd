import { beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../records/db';
import { freshDatabase } from '../records/testSupport';
import { keptRead, keptRows } from './keptReads';

const note = (id: string, projectId = 'p') => ({ id, projectId, title: id, content: '', order: 0, updatedAt: 0 });

/** Reads the project's note ids through keptRead, counting the trips to the database. */
function counted() {
  let reads = 0;
  const read = (projectId = 'p') =>
    keptRead('notes under test', [appDb.notes], projectId, async () => {
      reads += 1;
      return (await appDb.notes.where('projectId').equals(projectId).primaryKeys()).sort();
    });
  return { read, reads: () => reads };
}

beforeEach(async () => {
  await freshDatabase();
  await appDb.notes.bulkPut([note('a'), note('b')]);
});

describe('keptRead', () => {
  it('reads again only after a write to its tables, whatever the kind of write', async () => {
    const { read, reads } = counted();
    expect(await read()).toEqual(['a', 'b']);
    expect(await read()).toEqual(['a', 'b']);
    // Other tables do not count.
    await appDb.events.put({ id: 'e', projectId: 'p', title: 'E', order: 0 } as never);
    expect(await read()).toEqual(['a', 'b']);
    expect(reads()).toBe(1);

    const writes: [string, () => Promise<unknown>, string[]][] = [
      ['a put', () => appDb.notes.put(note('c')), ['a', 'b', 'c']],
      ['a delete by query', () => appDb.notes.where('projectId').equals('p').and((n) => n.id === 'c').delete(), ['a', 'b']],
      ['a write in a transaction', () => appDb.transaction('rw', appDb.notes, () => appDb.notes.bulkPut([note('d')])), ['a', 'b', 'd']],
      ['a clear', () => appDb.notes.clear(), []],
    ];
    for (const [what, write, after] of writes) {
      await write();
      expect(await read(), what).toEqual(after);
    }
    expect(reads()).toBe(1 + writes.length);
  });

  it('reads again for another project, and after a write made while it was reading', async () => {
    const { read, reads } = counted();
    await read();
    expect(await read('q')).toEqual([]);
    expect(reads()).toBe(2);

    const reading = read('p');
    await appDb.notes.put(note('late'));
    await reading;
    expect(await read('p')).toEqual(['a', 'b', 'late']);
  });

  it('forgets everything when the database is made anew', async () => {
    const { read } = counted();
    await read();
    await freshDatabase();
    expect(await read()).toEqual([]);
  });
});

describe('keptRows', () => {
  function rows() {
    let wholeReads = 0;
    const read = (projectId = 'p') =>
      keptRows(
        'rows under test',
        appDb.notes,
        projectId,
        (n) => n.projectId === projectId,
        () => {
          wholeReads += 1;
          return appDb.notes.where('projectId').equals(projectId).toArray();
        },
        (list) => list.sort((a, b) => a.id.localeCompare(b.id)),
      );
    const titles = async (projectId?: string) => (await read(projectId)).map((n) => `${n.id}:${n.title}`);
    return { read, titles, wholeReads: () => wholeReads };
  }

  it('reads again only the rows written since, as the table now holds them', async () => {
    const { read, titles, wholeReads } = rows();
    const first = await read();
    expect(await read()).toBe(first);

    await appDb.notes.update('a', { title: 'A2' });
    await appDb.notes.add(note('c'));
    await appDb.notes.put(note('other', 'q'));
    expect(await titles()).toEqual(['a:A2', 'b:b', 'c:c']);

    // A row gone, and a row moved to another project.
    await appDb.notes.delete('c');
    await appDb.notes.update('b', { projectId: 'q' });
    expect(await titles()).toEqual(['a:A2']);
    expect(wholeReads()).toBe(1);
  });

  it('reads everything again after a range of keys or many rows are written, or for another project', async () => {
    const { titles, wholeReads } = rows();
    await titles();
    await appDb.notes.bulkPut(Array.from({ length: 60 }, (_, i) => note(`n${String(i).padStart(2, '0')}`)));
    expect(await titles()).toHaveLength(62);
    await appDb.notes.where('id').between('n00', 'n99').delete();
    expect(await titles()).toEqual(['a:a', 'b:b']);
    expect(await titles('q')).toEqual([]);
    expect(wholeReads()).toBe(3 + 1);
  });
});
