// Reads kept until one of their tables is written.
//
// Every change reads the open project again, and in WebKit each record read
// costs about the same whatever its size: after an autosave, 300 scenes and
// a story bible of 300 entries took half the reload to read again, for one
// scene written. The database tells of every write it commits, with the keys
// it wrote (the same signal that drives its live queries), before the
// writer's own promise settles. So a read whose tables have not been written
// since it began still holds what is stored, and a list of rows needs again
// only the rows written since.
// Kept answers are shared, never copied: the store treats them as immutable.

import Dexie, { RangeSet, cmp, type Table } from 'dexie';

import { appDb } from '../records/db';

interface Writes {
  /** Counts the writes to the table. */
  count: number;
  /** The count at each key's last write. */
  keys: Map<string, number>;
  /** The count at the last write of a range of keys, or of many at once. */
  wholeAt: number;
}

const writes = new Map<string, Writes>();
const prefix = `idb://${appDb.name}/`;

function writesOf(table: string): Writes {
  let found = writes.get(table);
  if (!found) {
    found = { count: 0, keys: new Map(), wholeAt: 0 };
    writes.set(table, found);
  }
  return found;
}

// The part named "<table>/" holds the primary keys written: single keys for
// a few rows, ranges for a range deleted or many rows at once.
Dexie.on('storagemutated', (parts) => {
  for (const [part, tree] of Object.entries(parts)) {
    if (!part.startsWith(prefix)) continue;
    const [table = '', index] = part.slice(prefix.length).split('/');
    // Index and deletion parts name the same write again.
    if (index !== '') continue;
    const written = writesOf(table);
    written.count += 1;
    for (const range of RangeSet(tree)) {
      if (typeof range.from === 'string' && cmp(range.from, range.to) === 0) written.keys.set(range.from, written.count);
      else written.wholeAt = written.count;
    }
  }
});

interface Kept {
  key: string;
  marks: number[];
  value: unknown;
}

const kept = new Map<string, Kept>();

const marksOf = (tables: Table[]) => tables.map((table) => writes.get(table.name)?.count ?? 0);

/** Opened first: a database made anew (deleted and made again) reports every table written as it opens. */
async function opened(): Promise<void> {
  if (!appDb.isOpen()) await appDb.open();
}

/**
 * `read`'s answer, read again only when one of `tables` has been written
 * since the kept answer's read began, or for another `key` (the project).
 * `name` tells the reads apart.
 */
export async function keptRead<T>(name: string, tables: Table[], key: string, read: () => Promise<T>): Promise<T> {
  await opened();
  const marks = marksOf(tables);
  const entry = kept.get(name);
  if (entry?.key === key && entry.marks.every((mark, i) => mark === marks[i])) return entry.value as T;
  const value = await read();
  kept.set(name, { key, marks, value });
  return value;
}

/**
 * The rows of `table` that `belongs` keeps, as `readAll` reads them and
 * `finish` arranges them. Only the rows written since the kept answer's read
 * began are read again, unless a range of keys was written.
 */
export async function keptRows<T extends { id: string }>(
  name: string,
  table: Table<T, string>,
  key: string,
  belongs: (row: T) => boolean,
  readAll: () => Promise<T[]>,
  finish: (rows: T[]) => T[] = (rows) => rows,
): Promise<T[]> {
  await opened();
  const written = writesOf(table.name);
  const mark = written.count;
  const entry = kept.get(name);
  const keep = (rows: T[]) => {
    kept.set(name, { key, marks: [mark], value: rows });
    return rows;
  };
  const since = entry?.key === key ? entry.marks[0] : undefined;
  if (since === undefined || written.wholeAt > since) return keep(finish(await readAll()));
  if (since === mark) return entry?.value as T[];

  const changed: string[] = [];
  for (const [id, at] of written.keys) if (at > since) changed.push(id);
  const fresh = await table.bulkGet(changed);
  const rows = new Map<string, T>();
  for (const row of entry?.value as T[]) rows.set(row.id, row);
  changed.forEach((id, i) => {
    const row = fresh[i];
    if (row !== undefined && belongs(row)) rows.set(id, row);
    else rows.delete(id);
  });
  return keep(finish([...rows.values()]));
}
