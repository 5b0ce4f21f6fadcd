import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import {
  countSnapshots,
  deleteSnapshot,
  deleteSnapshotsOf,
  listSnapshots,
  nextCopyLabel,
  readSnapshot,
  renameSnapshot,
  storeSnapshot,
  type SnapshotTarget,
} from './snapshots';
import { BOOK_ID, freshDatabase, storedDoc } from '../records/testSupport';

const scene: SnapshotTarget = { id: 'S1', kind: 'scene', title: 'Opening', content: storedDoc('one two three', 'four five six') };

beforeEach(freshDatabase);
afterEach(() => {
  vi.useRealTimers();
});

let clock = 0;
function tick(): void {
  clock += 1000;
  vi.setSystemTime(clock);
}

describe('nextCopyLabel', () => {
  it.each<[string[], string]>([
    [[], 'Copy 1'],
    [['Copy 2', '  Copy 7  ', 'Copy 7b', 'Before splitting'], 'Copy 8'],
    [['copy 9', 'Copy -3', 'Copy 4.5', 'Copy'], 'Copy 1'],
    [['Copy 0'], 'Copy 1'],
    [['Copy 99999999999999999999'], 'Copy 100000000000000000000'],
  ])('after %j comes %j', (labels, expected) => {
    expect(nextCopyLabel(labels)).toBe(expected);
  });
});

describe('storeSnapshot', () => {
  it('records the document with its word count and the next label', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    tick();
    const first = await storeSnapshot(BOOK_ID, scene);
    tick();
    await storeSnapshot(BOOK_ID, scene, 'Before the rewrite');
    tick();
    await storeSnapshot(BOOK_ID, scene);
    expect(await readSnapshot(first)).toEqual({
      id: first,
      projectId: BOOK_ID,
      targetId: 'S1',
      targetKind: 'scene',
      targetTitle: 'Opening',
      label: 'Copy 1',
      auto: false,
      content: scene.content,
      wordCount: 6,
      takenAt: clock - 2000,
    });
    expect((await listSnapshots('S1')).map((s) => s.label)).toEqual(['Copy 2', 'Before the rewrite', 'Copy 1']);
  });

  it('keeps the two newest automatic copies and every copy the author took', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    for (const [label, auto] of [
      ['Copy 1', false],
      ['Before splitting', true],
      ['Before restoring', true],
      ['Copy 2', false],
      ['Before splitting again', true],
    ] as const) {
      tick();
      await storeSnapshot(BOOK_ID, scene, label, auto);
    }
    await storeSnapshot(BOOK_ID, { ...scene, id: 'S2' }, 'Other scene', true);
    expect((await listSnapshots('S1')).map((s) => s.label)).toEqual([
      'Before splitting again',
      'Copy 2',
      'Before restoring',
      'Copy 1',
    ]);
    expect(await countSnapshots('S2')).toBe(1);
  });

  it('never trims the newest automatic copy when copies share a millisecond', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(5);
    for (const label of ['a', 'b']) await storeSnapshot(BOOK_ID, scene, label, true);
    await storeSnapshot(BOOK_ID, scene, 'newest', true);
    const labels = (await listSnapshots('S1')).map((s) => s.label);
    expect(labels).toHaveLength(2);
    expect(labels).toContain('newest');
  });
});

describe('renaming and deleting copies', () => {
  it('renames one copy, deletes one, and deletes all of a target', async () => {
    const a = await storeSnapshot(BOOK_ID, scene);
    const b = await storeSnapshot(BOOK_ID, scene);
    await storeSnapshot(BOOK_ID, { ...scene, id: 'S2' });
    await renameSnapshot(a, 'Draft A');
    expect((await readSnapshot(a))?.label).toBe('Draft A');
    await deleteSnapshot(b);
    expect(await countSnapshots('S1')).toBe(1);
    await deleteSnapshotsOf('S1');
    expect(await countSnapshots('S1')).toBe(0);
    expect(await countSnapshots('S2')).toBe(1);
    expect(await readSnapshot('none')).toBeUndefined();
  });
});
