// Relationships between entries as each entry's page shows them.
//
// A relationship is stored once, on the entry that owns it. The owner reads
// it under its `label`; the target reads it mirrored, under the
// `inverseLabel` (an empty inverse means the same as the label). Both pages
// act on the owner's record.

import type { Entity, EntityType } from '../data/records/records';

export interface RelationshipEntry {
  id: string;
  /** The entry that stores the relationship. */
  ownerId: string;
  /** The entry on the other side. */
  otherId: string;
  /** That entry's name, or "Missing". */
  otherName: string;
  label: string;
  note: string;
  /** True when another entry holds it, with this one as the target. */
  mirrored: boolean;
}

/** Names one stored relationship: the entry holding it and its id. */
export interface RelationshipRef {
  ownerId: string;
  id: string;
}

export interface RelationPair {
  label: string;
  inverse: string;
}

export const PERSON_RELATION_PAIRS: readonly RelationPair[] = [
  { label: 'spouse', inverse: 'spouse' },
  { label: 'sibling', inverse: 'sibling' },
  { label: 'cousin', inverse: 'cousin' },
  { label: 'friend', inverse: 'friend' },
  { label: 'parent', inverse: 'child' },
  { label: 'child', inverse: 'parent' },
  { label: 'mentor', inverse: 'student' },
  { label: 'rival', inverse: 'rival' },
  { label: 'enemy', inverse: 'enemy' },
  { label: 'ally', inverse: 'ally' },
  { label: 'creditor', inverse: 'debtor' },
  { label: 'employer', inverse: 'employee' },
];

export const PLACE_RELATION_PAIRS: readonly RelationPair[] = [
  'hometown',
  'home',
  'workplace',
  'birthplace',
  'stronghold',
  'possession',
].map((label) => ({ label, inverse: '' }));

export const MISSING_NAME = 'Missing';

/** Places, things and lore usually relate the same way from both sides. */
export function readsBothWaysByDefault(kind: EntityType): boolean {
  return kind === 'location' || kind === 'item' || kind === 'lore';
}

export function entityNameOrMissing(entities: readonly Entity[], id: string): string {
  return entities.find((e) => e.id === id)?.name ?? MISSING_NAME;
}

const byName = new Intl.Collator();

/** The entry's own relationships and those others hold with it as target, by the other entry's name. */
export function relationshipsOf(entities: readonly Entity[], entityId: string): RelationshipEntry[] {
  const entity = entities.find((e) => e.id === entityId);
  const lines: RelationshipEntry[] = (entity?.relationships ?? []).map((r) => ({
    id: r.id,
    ownerId: entityId,
    otherId: r.targetId,
    otherName: entityNameOrMissing(entities, r.targetId),
    label: r.label,
    note: r.note,
    mirrored: false,
  }));
  for (const other of entities) {
    if (other.id === entityId) continue;
    for (const r of other.relationships) {
      if (r.targetId !== entityId) continue;
      lines.push({
        id: r.id,
        ownerId: other.id,
        otherId: other.id,
        otherName: other.name,
        label: r.inverseLabel.trim() !== '' ? r.inverseLabel : r.label,
        note: r.note,
        mirrored: true,
      });
    }
  }
  // Array sort is stable, so equal names keep own lines before mirrored ones.
  return lines.sort((a, b) => byName.compare(a.otherName, b.otherName));
}

/** A relationship between the two entries in either direction, the first in list order. */
export function findRelationshipBetween(entities: readonly Entity[], a: string, b: string): RelationshipRef | undefined {
  for (const entity of entities) {
    if (entity.id !== a && entity.id !== b) continue;
    const other = entity.id === a ? b : a;
    const found = entity.relationships.find((r) => r.targetId === other);
    if (found) return { ownerId: entity.id, id: found.id };
  }
  return undefined;
}

/** The stored relationship a reference names, if it still exists. */
export function findRelationship(entities: readonly Entity[], ref: RelationshipRef) {
  return entities.find((e) => e.id === ref.ownerId)?.relationships.find((r) => r.id === ref.id);
}
