// Story-bible entries: listing, default names, creating, updating and
// deleting, and their fields and relationships.

import { appDb } from '../records/db';
import { ENTITY_FIELD_TEMPLATES, ENTITY_TYPE_LABELS } from './entityTemplates';
import { newId } from '../records/newId';
import type { Entity, EntityRelationship, EntityType, Patch } from '../records/records';
import { rewriteRecord, updateRecord } from './updateRecord';

const nameCollator = new Intl.Collator();

export async function listEntities(projectId: string): Promise<Entity[]> {
  const entities = await appDb.entities.where('projectId').equals(projectId).toArray();
  return sortByName(entities);
}

/** Sorted in place by name, as the story bible lists them. */
export function sortByName(entities: Entity[]): Entity[] {
  return entities.sort((a, b) => nameCollator.compare(a.name, b.name));
}

/** "New character", or the first of "New character 2", "… 3" … that is free. */
export async function uniqueEntityName(projectId: string, type: EntityType): Promise<string> {
  const base = `New ${ENTITY_TYPE_LABELS[type].singular.toLowerCase()}`;
  const entities = await appDb.entities.where('projectId').equals(projectId).toArray();
  const taken = new Set(entities.map((e) => e.name.trim().toLowerCase()));
  if (!taken.has(base.toLowerCase())) return base;
  for (let n = 2; ; n += 1) {
    const candidate = `${base} ${String(n)}`;
    if (!taken.has(candidate.toLowerCase())) return candidate;
  }
}

export async function createEntity(projectId: string, type: EntityType, name?: string): Promise<string> {
  const now = Date.now();
  const entity: Entity = {
    id: newId(),
    projectId,
    type,
    name: name ?? (await uniqueEntityName(projectId, type)),
    aliases: [],
    role: '',
    summary: '',
    // Fresh ids for every entry, so no two entries share a field id.
    fields: ENTITY_FIELD_TEMPLATES[type].map((t) => ({ id: newId(), group: t.group, label: t.label, value: '' })),
    relationships: [],
    order: now,
    createdAt: now,
    updatedAt: now,
  };
  await appDb.entities.add(entity);
  return entity.id;
}

export async function updateEntity(id: string, patch: Patch<Entity>): Promise<void> {
  await updateRecord(appDb.entities, id, patch, true);
}

export async function getEntity(id: string): Promise<Entity | undefined> {
  return appDb.entities.get(id);
}

/** Writes a whole entry back under its id, as it was captured. */
export async function putEntity(entity: Entity): Promise<void> {
  await appDb.entities.put(entity);
}

/**
 * Deletes the entry and, in the same transaction, every relationship other
 * entries held to it (those entries are not stamped).
 */
export async function deleteEntity(id: string): Promise<void> {
  await appDb.transaction('rw', appDb.entities, async () => {
    const entity = await appDb.entities.get(id);
    if (!entity) return;
    const others = await appDb.entities.where('projectId').equals(entity.projectId).toArray();
    for (const other of others) {
      if (other.id === id || !other.relationships.some((r) => r.targetId === id)) continue;
      await appDb.entities.update(other.id, {
        relationships: other.relationships.filter((r) => r.targetId !== id),
      });
    }
    await appDb.entities.delete(id);
  });
}

/**
 * Changes an entry from its stored state inside one transaction; answers the
 * entry as it was before (undefined when it is not stored).
 */
export async function rewriteEntity(
  entityId: string,
  change: (entity: Entity) => Patch<Entity> | undefined,
): Promise<Entity | undefined> {
  return rewriteRecord(appDb.entities, entityId, change, true);
}

export async function insertEntityField(entityId: string, group: string, label: string): Promise<void> {
  await rewriteEntity(entityId, (e) => ({
    fields: [...e.fields, { id: newId(), group, label, value: '' }],
  }));
}

export async function insertRelationship(
  entityId: string,
  targetId: string,
  label: string,
  inverseLabel: string,
  note: string,
): Promise<void> {
  await rewriteEntity(entityId, (e) => ({
    relationships: [...e.relationships, { id: newId(), targetId, label, inverseLabel, note }],
  }));
}

export async function updateRelationship(
  entityId: string,
  relationshipId: string,
  patch: Partial<Omit<EntityRelationship, 'id'>>,
): Promise<void> {
  await rewriteEntity(entityId, (e) => ({
    relationships: e.relationships.map((r) => (r.id === relationshipId ? { ...r, ...patch } : r)),
  }));
}

export async function removeRelationship(entityId: string, relationshipId: string): Promise<void> {
  await rewriteEntity(entityId, (e) => ({
    relationships: e.relationships.filter((r) => r.id !== relationshipId),
  }));
}
