// Undo of adding a scene, note, matter page, event or entry.
//
// Undoing an addition deletes the record, and the author may have written in
// it since. So the record is kept as it stood just after it was added, and
// the undo deletes it only while it still holds nothing new: any change of a
// member the author writes refuses the undo. Placement (`order`, the chapter
// or position it was moved to) and time stamps are not writing, and a
// document of empty paragraphs counts as the empty text it started as (the
// editor may store one without a keystroke).

import { appDb } from '../records/db';
import { deleteMatter } from '../operations/matterPages';
import { deleteNote } from '../operations/notes';
import { childrenOf, isEmptyParagraph, parseStoredDoc } from '../content/parseDoc';
import { deleteEvent } from '../operations/timelineEvents';
import { deleteEntityRecord, deleteSceneRecord } from './undoRecords';

const NOT_WRITING: ReadonlySet<string> = new Set(['order', 'updatedAt', 'chapterId', 'position', 'wordCount']);

function isBlankContent(value: unknown): boolean {
  if (value === '' || value === undefined) return true;
  if (typeof value !== 'string') return false;
  const doc = parseStoredDoc(value);
  return doc !== undefined && childrenOf(doc).every(isEmptyParagraph);
}

function sameMember(key: string, a: unknown, b: unknown): boolean {
  if (key === 'content' && isBlankContent(a) && isBlankContent(b)) return true;
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

/** Whether the stored record differs from the one added in anything the author writes. */
export function writtenSince(added: object, stored: object): boolean {
  const a = added as Record<string, unknown>;
  const b = stored as Record<string, unknown>;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  return [...keys].some((key) => !NOT_WRITING.has(key) && !sameMember(key, a[key], b[key]));
}

/** The tables whose additions have an undo, and how each record is deleted. */
const REMOVERS = {
  scenes: deleteSceneRecord,
  notes: deleteNote,
  matter: deleteMatter,
  events: deleteEvent,
  entities: deleteEntityRecord,
} as const;

export type AddedKind = keyof typeof REMOVERS;

/** A record as it stood just after it was added. */
export interface AddedRecord {
  kind: AddedKind;
  record: { id: string };
}

/** Reads the record just added; undefined when it is not stored. */
export async function readAdded(kind: AddedKind, id: string): Promise<AddedRecord | undefined> {
  const record: { id: string } | undefined = await appDb[kind].get(id);
  return record && { kind, record };
}

/**
 * Deletes the added record unless it has been written in since (answers
 * false, nothing deleted). A record already gone counts as removed. The check
 * and the deletion share one transaction, with the copies table, which the
 * page and note deletions also clear.
 */
export async function removeUnlessWritten(added: AddedRecord): Promise<boolean> {
  const table = appDb[added.kind];
  return appDb.transaction('rw', [table, appDb.snapshots], async () => {
    const stored: object | undefined = await table.get(added.record.id);
    if (stored === undefined) return true;
    if (writtenSince(added.record, stored)) return false;
    await REMOVERS[added.kind](added.record.id);
    return true;
  });
}
