// Copies (snapshots) of scenes, matter pages and notes.
//
// The author's own copies are kept until the author deletes them. The
// program takes automatic copies before a split or a restore, and keeps only
// the newest `AUTO_SNAPSHOTS_KEPT` of those per document.

import { countWords } from '../content/countWords';
import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { contentPlainText } from '../content/plainText';
import type { Snapshot, SnapshotKind } from '../records/records';

export const AUTO_SNAPSHOTS_KEPT = 2;

/** The document a copy is taken of. */
export interface SnapshotTarget {
  id: string;
  kind: SnapshotKind;
  title: string;
  content: string;
}

const COPY_LABEL = /^Copy ([0-9]+)$/;

/** "Copy " and one more than the largest number among labels of that form. */
export function nextCopyLabel(labels: readonly string[]): string {
  let largest = 0n;
  for (const label of labels) {
    const digits = COPY_LABEL.exec(label.trim())?.[1];
    if (digits !== undefined && BigInt(digits) > largest) largest = BigInt(digits);
  }
  return `Copy ${(largest + 1n).toString()}`;
}

function newestFirst(a: Snapshot, b: Snapshot): number {
  return b.takenAt - a.takenAt;
}

export async function listSnapshots(targetId: string): Promise<Snapshot[]> {
  return (await appDb.snapshots.where('targetId').equals(targetId).toArray()).sort(newestFirst);
}

export async function countSnapshots(targetId: string): Promise<number> {
  return appDb.snapshots.where('targetId').equals(targetId).count();
}

/** How many copies the given documents hold together: what deleting them takes along. */
export async function countSnapshotsOf(targetIds: readonly string[]): Promise<number> {
  return targetIds.length === 0 ? 0 : appDb.snapshots.where('targetId').anyOf([...targetIds]).count();
}

export async function readSnapshot(id: string): Promise<Snapshot | undefined> {
  return appDb.snapshots.get(id);
}

export async function renameSnapshot(id: string, label: string): Promise<void> {
  await appDb.snapshots.update(id, { label });
}

export async function deleteSnapshot(id: string): Promise<void> {
  await appDb.snapshots.delete(id);
}

export async function deleteSnapshotsOf(targetId: string): Promise<void> {
  await appDb.snapshots.where('targetId').equals(targetId).delete();
}

export async function storeSnapshot(
  projectId: string,
  target: SnapshotTarget,
  label = '',
  auto = false,
): Promise<string> {
  const existing = await appDb.snapshots.where('targetId').equals(target.id).toArray();
  const snapshot: Snapshot = {
    id: newId(),
    projectId,
    targetId: target.id,
    targetKind: target.kind,
    targetTitle: target.title,
    label: label !== '' ? label : nextCopyLabel(existing.map((s) => s.label)),
    auto,
    content: target.content,
    wordCount: countWords(contentPlainText(target.content)),
    takenAt: Date.now(),
  };
  await appDb.snapshots.add(snapshot);
  if (auto) {
    // The new copy counts as the newest even when an older one carries the
    // same millisecond, so it is never the one trimmed.
    const older = existing.filter((s) => s.auto).sort(newestFirst);
    const surplus = older.slice(AUTO_SNAPSHOTS_KEPT - 1).map((s) => s.id);
    if (surplus.length > 0) await appDb.snapshots.bulkDelete(surplus);
  }
  return snapshot.id;
}
