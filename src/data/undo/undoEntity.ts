// Undo of renaming and deleting an entry. Only the scenes, notes and matter
// pages that mention the entry are captured, each with the text before and
// the text the rewrite leaves, so the undo never reverts writing done after
// the change.

import { appDb } from '../records/db';
import { getEntity, putEntity } from '../operations/entities';
import { projectDocuments, renameRule, rewrittenContent, rewrittenSceneText, UNLINK_ALL, type EntityRename } from '../content/entityMentions';
import { fieldChange, restoreFieldChanges, type FieldChange } from './fieldChanges';
import type { MentionRewriteRule } from '../content/mentions';
import type { Entity, MatterItem, Note, Scene } from '../records/records';

export type SceneTextFields = Pick<Scene, 'content' | 'wordCount'>;

export type DocumentTextFields = Pick<Note, 'content'>;

export interface EntityUndoState {
  entity: Entity;
  /** For a rename: the name and aliases it leaves. */
  renamedTo?: Pick<Entity, 'name' | 'aliases'>;
  scenes: FieldChange<SceneTextFields>[];
  notes?: FieldChange<DocumentTextFields>[];
  matter?: FieldChange<DocumentTextFields>[];
}

/** The notes and matter pages of the project whose mentions of the entry the rule changes. */
async function captureDocumentTexts(
  projectId: string,
  entityId: string,
  rule: MentionRewriteRule,
): Promise<Pick<EntityUndoState, 'notes' | 'matter'>> {
  const { notes, matter } = await projectDocuments(projectId);
  const changes = (documents: readonly (Note | MatterItem)[]) =>
    documents.flatMap((document) => {
      const content = rewrittenContent(document, entityId, rule);
      const change = content === undefined ? undefined : fieldChange<DocumentTextFields>(document.id, document, { content }, ['content']);
      return change ? [change] : [];
    });
  return { notes: changes(notes), matter: changes(matter) };
}

async function restoreDocumentTexts(state: EntityUndoState): Promise<void> {
  await appDb.transaction('rw', [appDb.notes, appDb.matter], async () => {
    await restoreFieldChanges(appDb.notes, state.notes ?? []);
    await restoreFieldChanges(appDb.matter, state.matter ?? []);
  });
}

/** The scenes of the project whose mentions of the entry the rule changes. */
export async function captureSceneTexts(
  projectId: string,
  entityId: string,
  rule: MentionRewriteRule,
): Promise<FieldChange<SceneTextFields>[]> {
  const scenes = await appDb.scenes.where('projectId').equals(projectId).toArray();
  const changes: FieldChange<SceneTextFields>[] = [];
  for (const scene of scenes) {
    const next = rewrittenSceneText(scene, entityId, rule);
    const change = next && fieldChange<SceneTextFields>(scene.id, scene, next, ['content', 'wordCount']);
    if (change) changes.push(change);
  }
  return changes;
}

export async function restoreSceneTexts(changes: readonly FieldChange<SceneTextFields>[]): Promise<void> {
  await appDb.transaction('rw', appDb.scenes, () => restoreFieldChanges(appDb.scenes, changes));
}

/** Undefined when the entry is not stored: the rename then gets no undo entry. */
export async function captureEntityRename(
  projectId: string,
  entityId: string,
  rename: EntityRename,
): Promise<EntityUndoState | undefined> {
  const entity = await getEntity(entityId);
  if (!entity) return undefined;
  const scenes = await captureSceneTexts(projectId, entityId, renameRule(rename));
  const documents = await captureDocumentTexts(projectId, entityId, renameRule(rename));
  return { entity, renamedTo: { name: rename.name, aliases: rename.aliases }, scenes, ...documents };
}

/**
 * Gives the entry back its name and aliases (unless they were changed again
 * since; its other members keep any later edits), then the scene texts.
 */
export async function restoreEntityRename(state: EntityUndoState): Promise<void> {
  const { entity, renamedTo } = state;
  if (renamedTo) {
    const change = fieldChange(entity.id, entity, { ...entity, ...renamedTo }, ['name', 'aliases']);
    if (change) await appDb.transaction('rw', appDb.entities, () => restoreFieldChanges(appDb.entities, [change]));
  }
  await restoreSceneTexts(state.scenes);
  await restoreDocumentTexts(state);
}

export async function captureEntityDeletion(
  projectId: string,
  entityId: string,
): Promise<EntityUndoState | undefined> {
  const entity = await getEntity(entityId);
  if (!entity) return undefined;
  const scenes = await captureSceneTexts(projectId, entityId, UNLINK_ALL);
  return { entity, scenes, ...(await captureDocumentTexts(projectId, entityId, UNLINK_ALL)) };
}

/**
 * Puts the entry back as it was and relinks its mentions. Relationships other
 * entries held to it are not restored.
 */
export async function restoreEntityDeletion(state: EntityUndoState): Promise<void> {
  await putEntity(state.entity);
  await restoreSceneTexts(state.scenes);
  await restoreDocumentTexts(state);
}
