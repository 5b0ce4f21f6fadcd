// Projects: listing, creating with a first part, chapter and scene, updating,
// and deleting with everything that belongs to them.

import { blankChapter } from './chapters';
import { appDb } from '../records/db';
import { deleteProjectImages } from '../pictures/imageMirror';
import { newId } from '../records/newId';
import type { Part, Patch, Project } from '../records/records';
import { blankScene } from './scenes';
import { rewriteRecord, updateRecord } from './updateRecord';

export const DEFAULT_TARGET_WORDS = 90000;

function newestFirst(a: Project, b: Project): number {
  return b.updatedAt - a.updatedAt;
}

export async function listProjects(): Promise<Project[]> {
  return (await appDb.projects.toArray()).sort(newestFirst);
}

/** The project with that id when stored, else the most recently updated one. */
export async function openProjectOrLatest(id: string | undefined): Promise<Project | undefined> {
  if (id !== undefined) {
    const found = await appDb.projects.get(id);
    if (found) return found;
  }
  return (await listProjects())[0];
}

export async function createProject(
  title: string,
  author = '',
  targetWords = DEFAULT_TARGET_WORDS,
): Promise<Project> {
  const now = Date.now();
  const project: Project = { id: newId(), title, author, targetWords, createdAt: now, updatedAt: now };
  const part: Part = { id: newId(), projectId: project.id, title: 'Part one', order: 0, targetWords: 0 };
  const chapter = blankChapter({ id: newId(), projectId: project.id, partId: part.id, title: 'Chapter one', order: 0 });
  const scene = blankScene({
    id: newId(),
    projectId: project.id,
    chapterId: chapter.id,
    title: 'Opening',
    order: 0,
    updatedAt: now,
  });
  await appDb.transaction('rw', [appDb.projects, appDb.parts, appDb.chapters, appDb.scenes], async () => {
    await appDb.projects.add(project);
    await appDb.parts.add(part);
    await appDb.chapters.add(chapter);
    await appDb.scenes.add(scene);
  });
  return project;
}

export async function updateProject(id: string, patch: Patch<Project>): Promise<void> {
  await updateRecord(appDb.projects, id, patch, true);
}

/** Changes the project from its stored state in one transaction; answers it as it was before. */
export async function rewriteProject(
  id: string,
  change: (project: Project) => Patch<Project> | undefined,
): Promise<Project | undefined> {
  return rewriteRecord(appDb.projects, id, change, true);
}

/**
 * The stores whose records belong to a project through their `projectId`;
 * the picture copies are kept apart. Deleting a project and restoring a file
 * over one both clear exactly these, so a store added later joins both here.
 */
export function projectStores() {
  return [
    appDb.scenes,
    appDb.chapters,
    appDb.parts,
    appDb.entities,
    appDb.matter,
    appDb.events,
    appDb.notes,
    appDb.snapshots,
  ];
}

/**
 * Deletes the project record and every record of its stores. Callers run
 * this inside one 'rw' transaction over `projectStores()` and `projects`.
 */
export async function clearProjectRecords(id: string): Promise<void> {
  for (const table of projectStores()) await table.where('projectId').equals(id).delete();
  await appDb.projects.delete(id);
}

/**
 * Deletes the project and all its records in one transaction, then its
 * picture copies. Files in a project folder on disk are not touched.
 */
export async function deleteProject(id: string): Promise<void> {
  await appDb.transaction('rw', [...projectStores(), appDb.projects], () => clearProjectRecords(id));
  await deleteProjectImages(id);
}
