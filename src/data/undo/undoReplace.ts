// Undo of replaces. Only the records a replace will change are captured,
// each with what it held and what the replace leaves (worked out with the
// same plans the replace writes), so an undo entry stays small on a long
// book and never reverts text written after the replace.

import { appDb } from '../records/db';
import { restoreFieldChanges, fieldChange, type FieldChange } from './fieldChanges';
import { projectRecords, type ReplaceScope } from '../content/replaceAcrossProject';
import {
  planMatterReplace,
  planNthReplace,
  planSceneReplace,
  replacedLine,
  type ReplaceFind,
} from '../content/replacePlan';
import { countWords } from '../content/countWords';
import type { Chapter, MatterItem, Part, Scene } from '../records/records';

export type SceneReplaceFields = Pick<Scene, 'content' | 'wordCount' | 'title' | 'synopsis'>;
export type MatterReplaceFields = Pick<MatterItem, 'content' | 'title'>;
export type TitleFields = { title: string };

export interface ReplaceState {
  scenes: FieldChange<SceneReplaceFields>[];
  matter: FieldChange<MatterReplaceFields>[];
  chapters: FieldChange<TitleFields>[];
  parts: FieldChange<TitleFields>[];
}

const SCENE_KEYS = ['content', 'wordCount', 'title', 'synopsis'] as const;
const MATTER_KEYS = ['content', 'title'] as const;

function sceneChange(scene: Scene, find: ReplaceFind): FieldChange<SceneReplaceFields> | undefined {
  const plan = planSceneReplace(scene, find);
  return plan && fieldChange<SceneReplaceFields>(scene.id, scene, { ...scene, ...plan.patch }, SCENE_KEYS);
}

function matterChange(page: MatterItem, find: ReplaceFind): FieldChange<MatterReplaceFields> | undefined {
  const plan = planMatterReplace(page, find);
  return plan && fieldChange<MatterReplaceFields>(page.id, page, { ...page, ...plan.patch }, MATTER_KEYS);
}

function titleChange(record: { id: string; title: string }, find: ReplaceFind): FieldChange<TitleFields> | undefined {
  const title = replacedLine(record.title, find);
  return title === undefined ? undefined : { id: record.id, before: { title: record.title }, left: { title } };
}

function defined<T>(list: readonly (T | undefined)[]): T[] {
  return list.filter((x): x is T => x !== undefined);
}

/** The scenes (of the ids, or all of the project's) the replace will change. */
export async function captureSceneReplaceState(
  projectId: string,
  sceneIds: ReadonlySet<string> | undefined,
  find: ReplaceFind,
): Promise<FieldChange<SceneReplaceFields>[]> {
  const scenes = await projectRecords<Scene>(appDb.scenes, projectId, sceneIds);
  return defined(scenes.map((s) => sceneChange(s, find)));
}

export async function restoreSceneReplaceState(changes: readonly FieldChange<SceneReplaceFields>[]): Promise<void> {
  await appDb.transaction('rw', appDb.scenes, () => restoreFieldChanges(appDb.scenes, changes));
}

/** Everything `replaceAcrossProject` with the same arguments will change. */
export async function captureReplaceState(
  projectId: string,
  scope: ReplaceScope | undefined,
  find: ReplaceFind,
): Promise<ReplaceState> {
  const titles = find.options.titles;
  const [scenes, matter, chapters, parts] = await Promise.all([
    captureSceneReplaceState(projectId, scope?.scenes, find),
    projectRecords<MatterItem>(appDb.matter, projectId, scope?.matter),
    titles ? projectRecords<Chapter>(appDb.chapters, projectId, scope?.chapters) : [],
    titles ? projectRecords<Part>(appDb.parts, projectId, scope?.parts) : [],
  ]);
  return {
    scenes,
    matter: defined(matter.map((m) => matterChange(m, find))),
    chapters: defined(chapters.map((c) => titleChange(c, find))),
    parts: defined(parts.filter((p) => p.title !== '').map((p) => titleChange(p, find))),
  };
}

/** What `replaceOneMatch` with the same arguments will change. */
export async function captureReplaceOneState(
  documentId: string,
  expression: RegExp,
  replacement: string,
  n: number,
): Promise<ReplaceState> {
  const state: ReplaceState = { scenes: [], matter: [], chapters: [], parts: [] };
  const scene = await appDb.scenes.get(documentId);
  const record = scene ?? (await appDb.matter.get(documentId));
  if (!record) return state;
  const next = planNthReplace(record.content, expression, replacement, n);
  if (!next) return state;
  if (scene) {
    const after = { ...scene, content: next.content, wordCount: countWords(next.plain) };
    const change = fieldChange<SceneReplaceFields>(scene.id, scene, after, SCENE_KEYS);
    if (change) state.scenes.push(change);
  } else {
    const change = fieldChange<MatterReplaceFields>(record.id, record, { ...record, content: next.content }, MATTER_KEYS);
    if (change) state.matter.push(change);
  }
  return state;
}

export async function restoreReplaceState(state: ReplaceState): Promise<void> {
  await restoreSceneReplaceState(state.scenes);
  await appDb.transaction('rw', appDb.matter, () => restoreFieldChanges(appDb.matter, state.matter));
  await appDb.transaction('rw', [appDb.chapters, appDb.parts], async () => {
    await restoreFieldChanges(appDb.chapters, state.chapters);
    await restoreFieldChanges(appDb.parts, state.parts);
  });
}
