// Reading the whole open project into the store.
//
// Every change reloads the project, and changes may come faster than loads
// finish. Loads are numbered and run one at a time: a load asked for while
// another runs waits for it, all requests made meanwhile share the next
// run, and a run's result is applied only when no newer request has come
// since. So a slower, older read can never overwrite what a newer one
// applied, and every caller's promise settles once a load that began after
// its request has been applied.

import { sortByName } from '../operations/entities';
import { buildProjectTree } from '../operations/loadProjectTree';
import { listMatter } from '../operations/matterPages';
import { listNotes } from '../operations/notes';
import { rememberedProjectFolder } from '../folders/projectPaths';
import { hasUnsavedChanges } from '../folders/unsavedChanges';
import { appDb } from '../records/db';
import { withRecordDefaults } from '../records/recordDefaults';
import { listProjects, openProjectOrLatest, updateProject } from '../operations/projects';
import type { Entity, Manuscript, MatterItem, Note, Project, TimelineEvent } from '../records/records';
import { allScenes, findScene, totalWords } from '../operations/selectors';
import { forgetLastProjectId, loadLastProjectId, saveLastProjectId } from '../records/storePreferences';
import { listEvents } from '../operations/timelineEvents';
import { dateKey, newWordHistory, recordWordTotal } from '../operations/wordHistory';
import { keptRead, keptRows } from './keptReads';
import { seedDesign } from './seedDesign';
import type { GetStore, SetStore } from './storeHelpers';

interface ProjectRead {
  project: Project;
  manuscript: Manuscript | undefined;
  entities: Entity[];
  matter: MatterItem[];
  events: TimelineEvent[];
  notes: Note[];
  projects: Project[];
}

async function readProject(id: string | undefined): Promise<ProjectRead | undefined> {
  const stored = await openProjectOrLatest(id ?? loadLastProjectId());
  if (!stored) return undefined;
  // A record stored by an older release, before files were checked item by
  // item, may still hold malformed lists.
  const project = withRecordDefaults('project', stored as unknown as Record<string, unknown>) as unknown as Project;
  saveLastProjectId(project.id);
  // Read side by side, and only what was written since its last read.
  const projectId = project.id;
  const ofProject = (row: { projectId: string }) => row.projectId === projectId;
  const [parts, chapters, scenes, entities, matter, events, notes, listed] = await Promise.all([
    keptRead('parts', [appDb.parts], projectId, () => appDb.parts.where('projectId').equals(projectId).toArray()),
    keptRead('chapters', [appDb.chapters], projectId, () => appDb.chapters.where('projectId').equals(projectId).toArray()),
    keptRows('scenes', appDb.scenes, projectId, ofProject, () => appDb.scenes.where('projectId').equals(projectId).toArray()),
    keptRows('entities', appDb.entities, projectId, ofProject, () => appDb.entities.where('projectId').equals(projectId).toArray(), sortByName),
    keptRead('matter', [appDb.matter], projectId, () => listMatter(projectId)),
    keptRead('events', [appDb.events], projectId, () => listEvents(projectId)),
    keptRead('notes', [appDb.notes], projectId, () => listNotes(projectId)),
    keptRead('projects', [appDb.projects], '', listProjects),
  ]);
  let manuscript = buildProjectTree(project, parts, chapters, scenes);
  let projects = listed;
  // Today's manuscript total joins the word history; only a changed total is written.
  const total = totalWords(manuscript);
  const history = recordWordTotal(project.wordHistory ?? newWordHistory(total), dateKey(new Date()), total);
  if (history) {
    await updateProject(project.id, { wordHistory: history });
    manuscript = { ...manuscript, project: { ...manuscript.project, wordHistory: history } };
    projects = await listProjects();
  }
  return { project, manuscript, entities, matter, events, notes, projects };
}

function apply(read: ProjectRead | undefined, get: GetStore, set: SetStore): void {
  if (!read) {
    forgetLastProjectId();
    set({
      manuscript: undefined,
      entities: [],
      matter: [],
      events: [],
      notes: [],
      projects: [],
      currentProjectId: undefined,
      selectedSceneId: undefined,
      selectedEntityId: undefined,
      loading: false,
      ...savedStateOf(undefined),
    });
    return;
  }
  const { project, manuscript } = read;
  const state = get();
  const kept = findScene(manuscript, state.selectedSceneId) ? state.selectedSceneId : undefined;
  // The design settings are copied only when another project is shown;
  // otherwise the store holds the newest values, which may not be written yet.
  // The folder and saved state belong to the project too: a save must never
  // write one project into the folder of the one shown before.
  const seeded =
    state.bookSeededFor === project.id
      ? {}
      : {
          ...seedDesign(project),
          bookSeededFor: project.id,
          ...savedStateOf(project.id),
        };
  set({
    ...seeded,
    manuscript,
    entities: read.entities,
    matter: read.matter,
    events: read.events,
    notes: read.notes,
    projects: read.projects,
    currentProjectId: project.id,
    loading: false,
    selectedSceneId: kept ?? allScenes(manuscript)[0]?.id,
  });
}

/**
 * A project just shown: its remembered folder, whether it holds changes the
 * folder does not (they outlive the window and a switch), no save yet, and
 * no question yet about a folder that has gone.
 */
export function savedStateOf(projectId: string | undefined) {
  return {
    filePath: projectId === undefined ? undefined : rememberedProjectFolder(projectId),
    dirty: projectId !== undefined && hasUnsavedChanges(projectId),
    lastSavedAt: undefined,
    missingFolder: undefined,
  };
}

interface Waiter {
  request: number;
  resolve: () => void;
  reject: (error: unknown) => void;
}

/** The store's `load`: numbered, one run at a time, the newest result applied. */
export function createLoader(get: GetStore, set: SetStore): () => Promise<void> {
  let requested = 0;
  let running = false;
  let waiters: Waiter[] = [];

  function settle(upTo: number, error?: { reason: unknown }): void {
    const done = waiters.filter((w) => w.request <= upTo);
    waiters = waiters.filter((w) => w.request > upTo);
    for (const w of done) {
      if (error) w.reject(error.reason);
      else w.resolve();
    }
  }

  async function pump(): Promise<void> {
    running = true;
    let started = 0;
    while (started < requested) {
      const run = requested;
      started = run;
      try {
        const read = await readProject(get().currentProjectId);
        // A newer request came while reading: the next run answers it and this one.
        if (run === requested) {
          apply(read, get, set);
          settle(run);
        }
      } catch (reason) {
        // A failed run that a newer request has overtaken leaves its callers to that request.
        if (run === requested) settle(run, { reason });
      }
    }
    running = false;
  }

  return () => {
    requested += 1;
    const request = requested;
    const settled = new Promise<void>((resolve, reject) => waiters.push({ request, resolve, reject }));
    if (!running) void pump();
    return settled;
  };
}
