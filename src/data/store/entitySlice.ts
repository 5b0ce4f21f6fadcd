// Story-bible entries: adding, editing, fields and relationships, and the
// renaming and deletion that rewrite every scene mentioning the entry.

import type { StateCreator } from 'zustand';

import {
  createEntity,
  deleteEntity,
  insertEntityField,
  insertRelationship,
  removeRelationship,
  updateEntity,
  updateRelationship,
} from '../operations/entities';
import { applyEntityRename, unlinkAndDeleteEntity, type EntityRename } from '../content/entityMentions';
import type { Entity, EntityRelationship, EntityType, Patch } from '../records/records';
import { captureEntityDeletion, captureEntityRename, restoreEntityDeletion, restoreEntityRename } from '../undo/undoEntity';
import { rewriteStoredText } from './editorFlush';
import { addWithUndo, dataAction } from './storeHelpers';
import type { ProjectStore } from './useProjectStore';

export interface EntityActions {
  /** With a name, the entry is made under it (the entry picker's "create"); else under the default name. */
  addEntity(type: EntityType, name?: string): Promise<void>;
  patchEntity(id: string, patch: Patch<Entity>): Promise<void>;
  removeEntity(id: string): Promise<void>;
  addField(entityId: string, group: string, label: string): Promise<void>;
  addRelation(entityId: string, targetId: string, label: string, inverseLabel: string, note: string): Promise<void>;
  patchRelation(entityId: string, relationshipId: string, patch: Partial<Omit<EntityRelationship, 'id'>>): Promise<void>;
  removeRelation(entityId: string, relationshipId: string): Promise<void>;
  /** Answers the number of scenes changed. */
  renameEntityEverywhere(entityId: string, rename: EntityRename): Promise<number>;
  /** Answers the number of scenes changed. */
  deleteEntityEverywhere(entityId: string): Promise<number>;
}

export const createEntitySlice: StateCreator<ProjectStore, [], [], EntityActions> = (set, get) => {
  const act = <T>(operation: () => Promise<T>, undo?: Parameters<typeof dataAction<T>>[3]) =>
    dataAction(get, set, operation, undo);
  const clearSelection = (id: string): void => {
    if (get().selectedEntityId === id) set({ selectedEntityId: undefined });
  };

  return {
    async addEntity(type, name) {
      const projectId = get().manuscript?.project.id;
      if (projectId === undefined) return;
      const id = await addWithUndo(get, set, 'entities', 'new entry', () => createEntity(projectId, type, name));
      set({ selectedEntityId: id });
    },

    patchEntity: (id, patch) => act(() => updateEntity(id, patch)),

    async removeEntity(id) {
      await act(async () => {
        await deleteEntity(id);
        clearSelection(id);
      });
    },

    addField: (entityId, group, label) => act(() => insertEntityField(entityId, group, label)),
    addRelation: (entityId, targetId, label, inverseLabel, note) =>
      act(() => insertRelationship(entityId, targetId, label, inverseLabel, note)),
    patchRelation: (entityId, relationshipId, patch) => act(() => updateRelationship(entityId, relationshipId, patch)),
    removeRelation: (entityId, relationshipId) => act(() => removeRelationship(entityId, relationshipId)),

    renameEntityEverywhere: (entityId, rename) =>
      rewriteStoredText(async () => {
        const projectId = get().manuscript?.project.id;
        if (projectId === undefined) return 0;
        const captured = await captureEntityRename(projectId, entityId, rename);
        const changed = await act(
          () => applyEntityRename(projectId, entityId, rename),
          () => captured && { label: `renaming ${captured.entity.name}`, apply: () => restoreEntityRename(captured) },
        );
        set((state) => ({ tabs: state.tabs.map((t) => (t.entityId === entityId ? { ...t, label: rename.name } : t)) }));
        return changed;
      }),

    deleteEntityEverywhere: (entityId) =>
      rewriteStoredText(async () => {
        const projectId = get().manuscript?.project.id;
        if (projectId === undefined) return 0;
        const captured = await captureEntityDeletion(projectId, entityId);
        return act(
          async () => {
            const changed = await unlinkAndDeleteEntity(projectId, entityId);
            clearSelection(entityId);
            // The shown tab id may now name nothing; the inspector then shows no panel.
            set((state) => ({ tabs: state.tabs.filter((t) => t.entityId !== entityId) }));
            return changed;
          },
          () => captured && { label: `deleting ${captured.entity.name}`, apply: () => restoreEntityDeletion(captured) },
        );
      }),
  };
};
