// Replace across a project, and replacing one numbered match in a document.
//
// Records are written one by one as each is done, outside a transaction: a
// failure part-way leaves the records already written changed, which the
// store's undo entry (captured before) can put back.

import type { Table } from 'dexie';

import { countWords } from './countWords';
import { appDb } from '../records/db';
import type { Chapter, MatterItem, Part, Scene } from '../records/records';
import {
  planMatterReplace,
  planNthReplace,
  planSceneReplace,
  replacedLine,
  type ReplaceFind,
  type ReplaceOptions,
} from './replacePlan';

export type { ReplaceOptions } from './replacePlan';

/** When given, a replace touches only these records of the project. */
export interface ReplaceScope {
  scenes: ReadonlySet<string>;
  matter: ReadonlySet<string>;
  chapters: ReadonlySet<string>;
  parts: ReadonlySet<string>;
}

export interface ReplaceResult {
  /** Records changed. */
  places: number;
  /** Matches replaced in texts, plus one per changed title or synopsis. */
  occurrences: number;
}

/** The project's records of a table, or only those of the scope's ids that belong to it. */
export async function projectRecords<T extends { id: string; projectId: string }>(
  table: Table<T, string>,
  projectId: string,
  ids: ReadonlySet<string> | undefined,
): Promise<T[]> {
  if (ids === undefined) return table.where('projectId').equals(projectId).toArray();
  const found = await table.bulkGet([...ids]);
  return found.filter((r): r is T => r !== undefined && r.projectId === projectId);
}

export async function replaceAcrossProject(
  projectId: string,
  expression: RegExp,
  replacement: string,
  options: ReplaceOptions,
  scope?: ReplaceScope,
): Promise<ReplaceResult> {
  const find: ReplaceFind = { expression, replacement, options };
  const result: ReplaceResult = { places: 0, occurrences: 0 };

  for (const scene of await projectRecords<Scene>(appDb.scenes, projectId, scope?.scenes)) {
    const plan = planSceneReplace(scene, find);
    if (!plan) continue;
    await appDb.scenes.update(scene.id, { ...plan.patch, updatedAt: Date.now() });
    result.places += 1;
    result.occurrences += plan.occurrences;
  }
  for (const page of await projectRecords<MatterItem>(appDb.matter, projectId, scope?.matter)) {
    const plan = planMatterReplace(page, find);
    if (!plan) continue;
    await appDb.matter.update(page.id, { ...plan.patch, updatedAt: Date.now() });
    result.places += 1;
    result.occurrences += plan.occurrences;
  }
  if (!options.titles) return result;

  for (const chapter of await projectRecords<Chapter>(appDb.chapters, projectId, scope?.chapters)) {
    const title = replacedLine(chapter.title, find);
    if (title === undefined) continue;
    await appDb.chapters.update(chapter.id, { title });
    result.places += 1;
    result.occurrences += 1;
  }
  for (const part of await projectRecords<Part>(appDb.parts, projectId, scope?.parts)) {
    const title = part.title === '' ? undefined : replacedLine(part.title, find);
    if (title === undefined) continue;
    await appDb.parts.update(part.id, { title });
    result.places += 1;
    result.occurrences += 1;
  }
  return result;
}

/**
 * Replaces match n (numbered over the document's text nodes) of a scene or
 * matter page. Older plain text is never rewritten.
 */
export async function replaceOneMatch(
  documentId: string,
  expression: RegExp,
  replacement: string,
  n: number,
): Promise<boolean> {
  const scene = await appDb.scenes.get(documentId);
  if (scene) {
    const next = planNthReplace(scene.content, expression, replacement, n);
    if (!next) return false;
    await appDb.scenes.update(documentId, {
      content: next.content,
      wordCount: countWords(next.plain),
      updatedAt: Date.now(),
    });
    return true;
  }
  const page = await appDb.matter.get(documentId);
  if (!page) return false;
  const next = planNthReplace(page.content, expression, replacement, n);
  if (!next) return false;
  await appDb.matter.update(documentId, { content: next.content, updatedAt: Date.now() });
  return true;
}
