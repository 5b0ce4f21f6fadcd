// Built into one script and run inside the real program's page by the
// large-project benchmark: a project of many short scenes written straight
// into the web view's own database, and remembered as the one opened last.

import { appDb } from '../../src/data/records/db';
import type { Chapter, Part, Project, Scene } from '../../src/data/records/records';
import { saveLastProjectId } from '../../src/data/records/storePreferences';

export const LARGE_PROJECT_ID = 'large-book';
const SCENES_PER_CHAPTER = 10;
const BATCH = 2000;

/** Scenes of about 240 bytes each, as in a project file of 2.4 MB for 10,000 scenes. */
function sceneContent(n: number): string {
  const text = `Scene ${String(n)}: the tide came in over the causeway and the lamp was lit at dusk.`;
  return JSON.stringify({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text }] }] });
}

async function writeLargeBook(scenes: number): Promise<void> {
  const now = Date.now();
  const projectId = LARGE_PROJECT_ID;
  const project: Project = { id: projectId, title: `Large book of ${String(scenes)} scenes`, author: '', targetWords: 90000, createdAt: now, updatedAt: now };
  const parts: Part[] = [0, 1, 2].map((p) => ({ id: `part-${String(p)}`, projectId, title: `Part ${String(p + 1)}`, order: p, targetWords: 0 }));
  const chapterCount = Math.ceil(scenes / SCENES_PER_CHAPTER);
  const chapters: Chapter[] = Array.from({ length: chapterCount }, (_, c) => ({
    id: `chapter-${String(c)}`,
    projectId,
    partId: `part-${String(Math.floor((c * 3) / chapterCount))}`,
    title: `Chapter ${String(c + 1)}`,
    order: c,
    targetWords: 0,
    numbered: true,
  }));
  await appDb.transaction('rw', [appDb.projects, appDb.parts, appDb.chapters], async () => {
    await appDb.projects.put(project);
    await appDb.parts.bulkPut(parts);
    await appDb.chapters.bulkPut(chapters);
  });
  for (let start = 0; start < scenes; start += BATCH) {
    const batch: Scene[] = [];
    for (let s = start; s < Math.min(scenes, start + BATCH); s += 1) {
      batch.push({
        id: `scene-${String(s)}`,
        projectId,
        chapterId: `chapter-${String(Math.floor(s / SCENES_PER_CHAPTER))}`,
        title: `Scene ${String(s + 1)}`,
        synopsis: 'What happens here.',
        content: sceneContent(s + 1),
        status: 'drafting',
        pov: 'Mara',
        wordCount: 17,
        order: s % SCENES_PER_CHAPTER,
        updatedAt: now,
      });
    }
    await appDb.scenes.bulkPut(batch);
  }
  saveLastProjectId(projectId);
}

const probe = { writeLargeBook };

(globalThis as unknown as { __largeProjectBenchProbe: typeof probe }).__largeProjectBenchProbe = probe;
