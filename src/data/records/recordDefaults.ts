// Records read from project files and backups, made whole.
//
// A file of an older version, or one the author edited by hand, may lack
// members that later versions always write (`pov`, `aliases`,
// `relationships`, `fields`, the word history's `days` …) or hold one of the
// wrong kind. Every view relies on those members, so each record gets every
// member it needs: a missing or wrongly typed one takes its default, and every
// other member is kept exactly as read. Optional members of the wrong kind
// are dropped, as if absent.

import { ENTITY_TYPE_LABELS } from '../operations/entityTemplates';
import { newId } from './newId';
import { SCENE_STATUSES } from './records';

type Json = Record<string, unknown>;

/** How one member is checked and what it becomes when it fails. */
interface Member {
  ok: (value: unknown) => boolean;
  fallback: () => unknown;
  /** For lists of records: the shape of each item. */
  items?: Shape;
}

const isObject = (v: unknown): v is Json => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (fallback = ''): Member => ({ ok: (v) => typeof v === 'string', fallback: () => fallback });
const count = (fallback = 0): Member => ({ ok: (v) => typeof v === 'number' && Number.isFinite(v), fallback: () => fallback });
const flag = (fallback: boolean): Member => ({ ok: (v) => typeof v === 'boolean', fallback: () => fallback });
const textList: Member = { ok: (v) => Array.isArray(v) && v.every((x) => typeof x === 'string'), fallback: () => [] };
const oneOf = (values: readonly string[], fallback: string): Member => ({
  ok: (v) => typeof v === 'string' && values.includes(v),
  fallback: () => fallback,
});
const records = (items: Shape): Member => ({ ok: (v) => Array.isArray(v) && v.every(isObject), fallback: () => [], items });

type Shape = Record<string, Member>;

const FIELD: Shape = { id: { ok: (v) => typeof v === 'string' && v !== '', fallback: newId }, group: text(), label: text(), value: text() };
const RELATIONSHIP: Shape = {
  id: { ok: (v) => typeof v === 'string' && v !== '', fallback: newId },
  targetId: text(),
  label: text(),
  inverseLabel: text(),
  note: text(),
};

const SHAPES = {
  project: { title: text(), author: text(), targetWords: count(), createdAt: count(), updatedAt: count() },
  parts: { title: text(), order: count(), targetWords: count() },
  chapters: { partId: text(), title: text(), order: count(), targetWords: count(), numbered: flag(true) },
  scenes: {
    chapterId: text(),
    title: text(),
    synopsis: text(),
    content: text(),
    status: oneOf(SCENE_STATUSES, 'todo'),
    pov: text(),
    wordCount: count(),
    order: count(),
    updatedAt: count(),
  },
  entities: {
    type: oneOf(Object.keys(ENTITY_TYPE_LABELS), 'lore'),
    name: text(),
    aliases: textList,
    role: text(),
    summary: text(),
    fields: records(FIELD),
    relationships: records(RELATIONSHIP),
    order: count(),
    createdAt: count(),
    updatedAt: count(),
  },
  matter: {
    position: oneOf(['front', 'back'], 'front'),
    title: text(),
    content: text(),
    order: count(),
    included: flag(true),
    updatedAt: count(),
  },
  events: { title: text(), whenLabel: text(), description: text(), entityIds: textList, order: count(), updatedAt: count() },
  notes: { title: text(), content: text(), order: count(), updatedAt: count() },
  snapshots: {
    targetId: text(),
    targetKind: oneOf(['scene', 'matter', 'note'], 'scene'),
    targetTitle: text(),
    label: text(),
    auto: flag(false),
    content: text(),
    wordCount: count(),
    takenAt: count(),
  },
} satisfies Record<string, Shape>;

/** Optional members: dropped when of the wrong kind. */
const OPTIONAL: Record<string, Record<string, (value: unknown) => boolean>> = {
  project: { sceneFields: Array.isArray, dictionary: textList.ok, coverImage: text().ok, provisional: flag(false).ok },
  scenes: { fields: isObject },
  entities: { images: Array.isArray, portraitImage: text().ok },
  events: { sceneId: text().ok },
};

export type RecordKind = keyof typeof SHAPES;

function complete(record: Json, shape: Shape, optional: Record<string, (value: unknown) => boolean> = {}): Json {
  const wrong = (key: string) => key in optional && !(optional[key]?.(record[key]) ?? true);
  const out: Json = Object.fromEntries(Object.entries(record).filter(([key]) => !wrong(key)));
  for (const [key, member] of Object.entries(shape)) {
    if (!member.ok(out[key])) out[key] = member.fallback();
    const { items } = member;
    if (items && Array.isArray(out[key])) out[key] = (out[key] as Json[]).map((item) => complete(item, items));
  }
  return out;
}

/** The word history with a numeric baseline and days holding only numbers. */
function completeWordHistory(value: unknown): Json | undefined {
  if (!isObject(value)) return undefined;
  const days = isObject(value.days) ? value.days : {};
  return {
    ...value,
    baseline: count().ok(value.baseline) ? value.baseline : 0,
    days: Object.fromEntries(Object.entries(days).filter(([, total]) => count().ok(total))),
  };
}

/** One record of the given kind with every member the code relies on. */
export function withRecordDefaults(kind: RecordKind, record: Json): Json {
  const out = complete(record, SHAPES[kind], OPTIONAL[kind]);
  if (kind !== 'project' || !('wordHistory' in out)) return out;
  const { wordHistory, ...rest } = out;
  const history = completeWordHistory(wordHistory);
  return history ? { ...rest, wordHistory: history } : rest;
}
