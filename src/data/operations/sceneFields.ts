// Custom scene fields beside the built-in point of view: reading, showing,
// choosing, filtering and sorting their values.
//
// The point of view is a built-in list field whose value is the scene's
// `pov`; every other value lives in the scene's `fields` under the field's
// id. A ticked tick box stores "yes", an unticked one nothing.

import type { Scene, SceneFieldDef, SceneFieldType } from '../records/records';

export const POV_FIELD_ID = '@pov';
export const POV_FIELD: Readonly<SceneFieldDef> = { id: POV_FIELD_ID, label: 'Point of view', type: 'list' };
export const CHECKBOX_YES = 'yes';
const NO_VALUE = '—';

type FieldScene = Pick<Scene, 'pov' | 'fields'>;

export function isPovField(def: Pick<SceneFieldDef, 'id'>): boolean {
  return def.id === POV_FIELD_ID;
}

export function sceneFieldRaw(scene: FieldScene, def: Pick<SceneFieldDef, 'id'>): string {
  if (isPovField(def)) return scene.pov;
  return scene.fields?.[def.id] ?? '';
}

export function sceneFieldValue(scene: FieldScene, def: Pick<SceneFieldDef, 'id'>): string {
  return sceneFieldRaw(scene, def).trim();
}

export function isFieldChecked(scene: FieldScene, def: Pick<SceneFieldDef, 'id'>): boolean {
  return sceneFieldRaw(scene, def) === CHECKBOX_YES;
}

export function checkboxValue(ticked: boolean): string {
  return ticked ? CHECKBOX_YES : '';
}

export function sceneFieldDisplay(scene: FieldScene, def: SceneFieldDef): string {
  if (def.type === 'checkbox') return isFieldChecked(scene, def) ? 'Yes' : NO_VALUE;
  return sceneFieldValue(scene, def) || NO_VALUE;
}

/**
 * The scene's field values with one set (as typed, untrimmed) or, for a blank
 * value, removed. Undefined when no value is left, so the member disappears.
 */
export function withFieldValue(
  scene: Pick<Scene, 'fields'>,
  fieldId: string,
  value: string,
): Record<string, string> | undefined {
  const fields = new Map(Object.entries(scene.fields ?? {}));
  if (value.trim() === '') fields.delete(fieldId);
  else fields.set(fieldId, value);
  return fields.size > 0 ? Object.fromEntries(fields) : undefined;
}

const localeCompare = (a: string, b: string): number => a.localeCompare(b);

export function sceneFieldOptions(scenes: readonly FieldScene[], def: SceneFieldDef): string[] {
  if (isPovField(def)) {
    // Spellings that differ only in case are one choice, shown as first met.
    const byKey = new Map<string, string>();
    for (const scene of scenes) {
      const value = sceneFieldValue(scene, def);
      if (value !== '' && !byKey.has(value.toLowerCase())) byKey.set(value.toLowerCase(), value);
    }
    return [...byKey.values()].sort(localeCompare);
  }
  const values = new Set<string>(def.options ?? []);
  for (const scene of scenes) {
    const value = sceneFieldValue(scene, def);
    if (value !== '') values.add(value);
  }
  return [...values].sort(localeCompare);
}

export interface FieldFilter {
  fieldId: string;
  value: string;
}

export function matchesFieldFilters(
  scene: FieldScene,
  defs: readonly SceneFieldDef[],
  filters: readonly FieldFilter[],
): boolean {
  return filters.every((filter) => {
    const def = defs.find((d) => d.id === filter.fieldId);
    if (!def) return true;
    const value = sceneFieldValue(scene, def);
    return isPovField(def) ? value.toLowerCase() === filter.value.toLowerCase() : value === filter.value;
  });
}

// Numeric ordering puts "Scene 2" before "Scene 10"; base sensitivity ignores
// case and accents.
const fieldCollator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });

/** A sorted copy; scenes without a value come last either way, in their former order. */
export function sortScenesByField<S extends FieldScene>(scenes: readonly S[], def: SceneFieldDef, ascending = true): S[] {
  const withValue: { scene: S; value: string }[] = [];
  const empty: S[] = [];
  for (const scene of scenes) {
    const value = sceneFieldValue(scene, def);
    if (value === '') empty.push(scene);
    else withValue.push({ scene, value });
  }
  const direction = ascending ? 1 : -1;
  withValue.sort((a, b) => direction * fieldCollator.compare(a.value, b.value));
  return [...withValue.map((w) => w.scene), ...empty];
}

export interface FieldDefInput {
  id: string;
  label: string;
  type?: SceneFieldType;
  options?: readonly string[];
}

export function normalizeFieldDef(def: FieldDefInput): SceneFieldDef {
  const type = def.type ?? 'text';
  const normalized: SceneFieldDef = { id: def.id, label: def.label.trim() !== '' ? def.label : 'Untitled field', type };
  if (type === 'list') {
    normalized.options = (def.options ?? []).map((o) => o.trim()).filter((o) => o !== '');
  }
  return normalized;
}

/** For each scene holding a value of the field: its values without it. */
export function stripFieldFromScenes(
  scenes: readonly Pick<Scene, 'id' | 'fields'>[],
  fieldId: string,
): { id: string; fields: Record<string, string> | undefined }[] {
  return scenes
    .filter((s) => s.fields !== undefined && Object.hasOwn(s.fields, fieldId))
    .map((s) => {
      const fields = Object.entries(s.fields ?? {}).filter(([id]) => id !== fieldId);
      return { id: s.id, fields: fields.length > 0 ? Object.fromEntries(fields) : undefined };
    });
}
