// Records read from project files and backups, made whole.
//
// A file of an older version, or one the author edited by hand, may lack
// members that later versions always write (`pov`, `aliases`,
// `relationships`, `fields`, the word history's `days` …) or hold one of the
// wrong kind. Every view relies on those members, so each record gets every
// member it needs: a missing or wrongly typed one takes its default, and every
// other member is kept exactly as read. Optional members of the wrong kind
// are dropped, as if absent. Lists are checked item by item: a malformed
// item is dropped (or, for a record, made whole), never the list around it,
// and never passed on for a view to trip over.

import { ENTITY_TYPE_LABELS } from '../operations/entityTemplates';
import { MATTER_KIND_BY_TITLE } from '../operations/matterKind';
import { newId } from './newId';
import { SCENE_STATUSES } from './records';

type Json = Record<string, unknown>;

/** How one member is checked and what it becomes when it fails. */
interface Member {
  ok: (value: unknown) => boolean;
  fallback: () => unknown;
  /** For lists: each item kept, made whole, or dropped (undefined). */
  each?: (item: unknown) => unknown;
}

const isObject = (v: unknown): v is Json => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (fallback = ''): Member => ({ ok: (v) => typeof v === 'string', fallback: () => fallback });
const count = (fallback = 0): Member => ({ ok: (v) => typeof v === 'number' && Number.isFinite(v), fallback: () => fallback });
const flag = (fallback: boolean): Member => ({ ok: (v) => typeof v === 'boolean', fallback: () => fallback });
const isText = (v: unknown): v is string => typeof v === 'string';
/** A list of texts; other items are dropped. */
const textList: Member = { ok: Array.isArray, fallback: () => [], each: (v) => (isText(v) ? v : undefined) };
const oneOf = (values: readonly string[], fallback: string): Member => ({
  ok: (v) => typeof v === 'string' && values.includes(v),
  fallback: () => fallback,
});
/** A list of records of one shape; items that are not records are dropped. */
const records = (items: Shape): Member => ({
  ok: Array.isArray,
  fallback: () => [],
  each: (v) => (isObject(v) ? complete(v, items) : undefined),
});

type Shape = Record<string, Member>;

/** A custom scene field: a text id, a label, a known type, list options as texts. */
function sceneField(value: unknown): Json | undefined {
  if (!isObject(value) || typeof value.id !== 'string' || value.id === '') return undefined;
  const { options, ...rest } = complete(value, SCENE_FIELD);
  return Array.isArray(options) ? { ...rest, options: options.filter(isText) } : rest;
}

/** A gallery picture: a bare file name, or a record with a text name (and a text caption). */
function entityImage(value: unknown): unknown {
  if (isText(value)) return value;
  if (!isObject(value) || !isText(value.name)) return undefined;
  return isText(value.caption) ? value : { ...value, caption: '' };
}

const FIELD: Shape = { id: { ok: (v) => typeof v === 'string' && v !== '', fallback: newId }, group: text(), label: text(), value: text() };
const RELATIONSHIP: Shape = {
  id: { ok: (v) => typeof v === 'string' && v !== '', fallback: newId },
  targetId: text(),
  label: text(),
  inverseLabel: text(),
  note: text(),
};

const SCENE_FIELD: Shape = { label: text(), type: oneOf(['text', 'list', 'checkbox'], 'text') };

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

/** Optional members: dropped when of the wrong kind, lists checked item by item. */
const OPTIONAL: Record<string, Shape> = {
  project: {
    sceneFields: { ok: Array.isArray, fallback: () => undefined, each: sceneField },
    dictionary: { ...textList, fallback: () => undefined },
    coverImage: text(),
    provisional: flag(false),
  },
  // Field values are texts by field id; any other value is dropped below.
  scenes: { fields: { ok: isObject, fallback: () => undefined } },
  entities: { images: { ok: Array.isArray, fallback: () => undefined, each: entityImage }, portraitImage: text() },
  events: { sceneId: text() },
  matter: { kind: oneOf([...new Set(MATTER_KIND_BY_TITLE.values())], ''), includeIn: oneOf(['ebook', 'print'], '') },
};

export type RecordKind = keyof typeof SHAPES;

/** The member's value with every list item checked. */
function checked(member: Member, value: unknown): unknown {
  const { each } = member;
  if (!each || !Array.isArray(value)) return value;
  return value.map(each).filter((item) => item !== undefined);
}

function complete(record: Json, shape: Shape, optional: Shape = {}): Json {
  // Own members only: a file may name a member `constructor` or `__proto__`.
  const wrong = (key: string) => Object.hasOwn(optional, key) && !(optional[key]?.ok(record[key]) ?? true);
  const out: Json = Object.fromEntries(Object.entries(record).filter(([key]) => !wrong(key)));
  for (const [key, member] of Object.entries(optional)) {
    if (Object.hasOwn(out, key)) out[key] = checked(member, out[key]);
  }
  for (const [key, member] of Object.entries(shape)) {
    out[key] = member.ok(out[key]) ? checked(member, out[key]) : member.fallback();
  }
  return out;
}

/** Scene field values: texts only. */
function completeFieldValues(value: Json): Json {
  return Object.fromEntries(Object.entries(value).filter(([, v]) => isText(v)));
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

/**
 * How deep a record member may nest: far beyond any setting or list the
 * program writes. A deeper member cannot be copied, stored or written
 * without overrunning the stack.
 */
export const MAX_MEMBER_DEPTH = 64;

/** Whether the value nests more than `levels` arrays or objects deep. */
function nestsDeeper(value: unknown, levels: number): boolean {
  if (typeof value !== 'object' || value === null) return false;
  if (levels === 0) return true;
  const items: unknown[] = Array.isArray(value) ? value : Object.values(value);
  return items.some((item) => nestsDeeper(item, levels - 1));
}

/** The names of the record's members nested deeper than `MAX_MEMBER_DEPTH`. */
export function tooDeepMembers(record: Json): string[] {
  return Object.keys(record).filter((key) => nestsDeeper(record[key], MAX_MEMBER_DEPTH));
}

/** One record of the given kind with every member the code relies on. */
export function withRecordDefaults(kind: RecordKind, record: Json): Json {
  const out = complete(record, SHAPES[kind], OPTIONAL[kind]);
  if (kind === 'scenes' && isObject(out.fields)) out.fields = completeFieldValues(out.fields);
  if (kind !== 'project' || !Object.hasOwn(out, 'wordHistory')) return out;
  const { wordHistory, ...rest } = out;
  const history = completeWordHistory(wordHistory);
  return history ? { ...rest, wordHistory: history } : rest;
}
