// Ids in a project file that clash: two records of one kind under one id in
// the file, or a record whose id another stored project already uses. Such a
// record is given a fresh id rather than refused, since an id is only a key.
//
// An id used by another project is moved together with everything in the
// file that points at it (a scene's chapter, an event's scene and entries, a
// copy's target, a relationship's other entry, a mention in a document). For
// a repeat within the file nothing can tell which of the two a reference
// meant, so references stay with the first.

import { childrenOf, parseStoredDoc, serializeDoc, type DocNode } from '../content/parseDoc';
import { mayMention } from '../content/mentions';
import { newId } from '../records/newId';
import type { ProjectBackup } from './projectBackup';

export const RECORD_LISTS = ['parts', 'chapters', 'scenes', 'entities', 'matter', 'events', 'notes', 'snapshots'] as const;
export type RecordList = (typeof RECORD_LISTS)[number];

type Records = Pick<ProjectBackup, RecordList>;
/** Old id to new id, per list. */
export type IdMoves = Partial<Record<RecordList, Map<string, string>>>;

/** Gives every repeat of an id within its list a fresh id, in place. */
export function renumberRepeatedIds(backup: Records): void {
  for (const list of RECORD_LISTS) {
    const seen = new Set<string>();
    for (const record of backup[list]) {
      if (seen.has(record.id)) record.id = newId();
      seen.add(record.id);
    }
  }
}

/** Fresh ids for the records whose ids are taken; an empty map for none. */
export function freshIdsFor(backup: Records, taken: (list: RecordList, id: string) => boolean): IdMoves {
  const moves: IdMoves = {};
  for (const list of RECORD_LISTS) {
    const ids = backup[list].filter((r) => taken(list, r.id)).map((r): [string, string] => [r.id, newId()]);
    if (ids.length > 0) moves[list] = new Map(ids);
  }
  return moves;
}

const SNAPSHOT_LISTS = { scene: 'scenes', matter: 'matter', note: 'notes' } as const;

function retargetMentions(node: DocNode, entities: ReadonlyMap<string, string>): DocNode {
  if (node.type === 'text') {
    if (!Array.isArray(node.marks)) return node;
    const marks = node.marks.map((mark) => {
      const id = mark.type === 'mention' ? mark.attrs?.entityId : undefined;
      const moved = typeof id === 'string' ? entities.get(id) : undefined;
      return moved === undefined ? mark : { ...mark, attrs: { ...mark.attrs, entityId: moved } };
    });
    return { ...node, marks };
  }
  return Array.isArray(node.content) ? { ...node, content: childrenOf(node).map((c) => retargetMentions(c, entities)) } : node;
}

/** The stored document with its mentions of moved entries moved; unchanged when it mentions none. */
function movedContent(stored: string, entities: ReadonlyMap<string, string>): string {
  if (![...entities.keys()].some((id) => mayMention(stored, id))) return stored;
  const doc = parseStoredDoc(stored);
  return doc === undefined ? stored : serializeDoc(retargetMentions(doc, entities));
}

/** The records with their ids, and every reference to them, moved. */
export function withIdsMoved<T extends Records>(backup: T, moves: IdMoves): T {
  const to = (list: RecordList, id: string): string => moves[list]?.get(id) ?? id;
  const entities = moves.entities;
  const content = (stored: string) => (entities === undefined ? stored : movedContent(stored, entities));
  return {
    ...backup,
    parts: backup.parts.map((r) => ({ ...r, id: to('parts', r.id) })),
    chapters: backup.chapters.map((r) => ({ ...r, id: to('chapters', r.id), partId: to('parts', r.partId) })),
    scenes: backup.scenes.map((r) => ({ ...r, id: to('scenes', r.id), chapterId: to('chapters', r.chapterId), content: content(r.content) })),
    entities: backup.entities.map((r) => ({
      ...r,
      id: to('entities', r.id),
      relationships: r.relationships.map((rel) => ({ ...rel, targetId: to('entities', rel.targetId) })),
    })),
    matter: backup.matter.map((r) => ({ ...r, id: to('matter', r.id), content: content(r.content) })),
    events: backup.events.map((r) => ({
      ...r,
      id: to('events', r.id),
      entityIds: r.entityIds.map((id) => to('entities', id)),
      ...(typeof r.sceneId === 'string' ? { sceneId: to('scenes', r.sceneId) } : {}),
    })),
    notes: backup.notes.map((r) => ({ ...r, id: to('notes', r.id), content: content(r.content) })),
    snapshots: backup.snapshots.map((r) => ({
      ...r,
      id: to('snapshots', r.id),
      targetId: to(SNAPSHOT_LISTS[r.targetKind], r.targetId),
      content: content(r.content),
    })),
  };
}
