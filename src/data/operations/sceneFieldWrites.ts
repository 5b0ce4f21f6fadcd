// Writing scene field values and definitions from what is stored, not from a
// copy the interface holds: each change reads and writes inside one
// transaction, so two edits started together both land.

import { appDb } from '../records/db';
import type { SceneFieldDef } from '../records/records';
import { normalizeFieldDef, stripFieldFromScenes, withFieldValue, type FieldDefInput } from './sceneFields';
import { rewriteRecord } from './updateRecord';

/** Sets one field value of a scene (a blank value removes it); false when the scene is not stored. */
export async function writeSceneFieldValue(sceneId: string, fieldId: string, value: string): Promise<boolean> {
  const stored = await rewriteRecord(appDb.scenes, sceneId, (scene) => ({ fields: withFieldValue(scene, fieldId, value) }), true);
  return stored !== undefined;
}

/** The definition, normalised, replaces the one with its id or joins the end. */
export async function writeSceneFieldDef(projectId: string, def: FieldDefInput): Promise<void> {
  const normalized = normalizeFieldDef(def);
  await rewriteRecord(
    appDb.projects,
    projectId,
    (project) => {
      const defs: SceneFieldDef[] = [...(project.sceneFields ?? [])];
      const at = defs.findIndex((d) => d.id === normalized.id);
      if (at >= 0) defs[at] = normalized;
      else defs.push(normalized);
      return { sceneFields: defs };
    },
    true,
  );
}

/** What one edit of a field definition changes; what it leaves out stays as stored. */
export type FieldDefChange = Partial<Pick<FieldDefInput, 'label' | 'type' | 'options'>>;

/**
 * Lays the change over the definition as stored at the moment of writing
 * (normalised as a whole), so a rename and a type change made one right after
 * the other both stay. A definition no longer stored is left alone.
 */
export async function changeSceneFieldDef(projectId: string, fieldId: string, change: FieldDefChange): Promise<void> {
  await rewriteRecord(
    appDb.projects,
    projectId,
    (project) => {
      const defs: SceneFieldDef[] = [...(project.sceneFields ?? [])];
      const at = defs.findIndex((d) => d.id === fieldId);
      const stored = defs[at];
      if (!stored) return undefined;
      defs[at] = normalizeFieldDef({ ...stored, ...change, id: fieldId });
      return { sceneFields: defs };
    },
    true,
  );
}

/** Removes the definition and every scene's value of it, all or nothing. */
export async function deleteSceneFieldDef(projectId: string, fieldId: string): Promise<void> {
  await appDb.transaction('rw', [appDb.projects, appDb.scenes], async () => {
    const scenes = await appDb.scenes.where('projectId').equals(projectId).toArray();
    for (const change of stripFieldFromScenes(scenes, fieldId)) {
      await rewriteRecord(appDb.scenes, change.id, () => ({ fields: change.fields }), true);
    }
    await rewriteRecord(
      appDb.projects,
      projectId,
      (project) => ({ sceneFields: (project.sceneFields ?? []).filter((d) => d.id !== fieldId) }),
      true,
    );
  });
}
