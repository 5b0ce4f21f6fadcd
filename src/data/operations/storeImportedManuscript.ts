// Storing an imported manuscript as a new provisional project, which the
// author then arranges and keeps or discards.

import { deleteChapter, insertChapter } from './chapters';
import { loadProjectTree } from './loadProjectTree';
import { insertMatter } from './matterPages';
import { insertPart, updatePart } from './parts';
import type { MatterPosition } from '../records/records';
import { DEFAULT_TARGET_WORDS, createProject, updateProject } from './projects';
import { insertScene, updateScene } from './scenes';

export interface ImportedScene {
  title: string;
  /** Stored editor content. */
  content: string;
  wordCount: number;
}

export interface ImportedChapter {
  title: string;
  scenes: ImportedScene[];
}

export interface ImportedPart {
  /** Empty for the part made for chapters no part heading precedes. */
  title: string;
  chapters: ImportedChapter[];
}

export interface ImportedManuscript {
  /** Empty when none was detected. */
  title: string;
  author: string;
  /** In order of appearance; without a position, front matter. */
  matter: { title: string; content: string; position?: MatterPosition }[];
  parts: ImportedPart[];
}

export const IMPORTED_TITLE = 'Imported manuscript';

/**
 * Builds the project step by step: the first imported part takes over the
 * new project's own part, its starting chapter is removed at the end, and
 * the matter pages go where they came, front unless they say otherwise. Answers the project's id.
 */
export async function storeImportedManuscript(imported: ImportedManuscript): Promise<string> {
  const project = await createProject(imported.title === '' ? IMPORTED_TITLE : imported.title, imported.author, DEFAULT_TARGET_WORDS);
  await updateProject(project.id, { provisional: true });
  const tree = await loadProjectTree(project.id);
  const defaultPart = tree?.parts[0];
  const defaultChapter = defaultPart?.chapters[0];
  for (const [index, part] of imported.parts.entries()) {
    let partId: string;
    if (index === 0 && defaultPart) {
      partId = defaultPart.id;
      await updatePart(partId, { title: part.title });
    } else {
      partId = await insertPart(project.id, part.title);
    }
    for (const chapter of part.chapters) {
      const chapterId = await insertChapter(project.id, partId, chapter.title);
      for (const scene of chapter.scenes) {
        const sceneId = await insertScene(project.id, chapterId, scene.title);
        await updateScene(sceneId, { content: scene.content, wordCount: scene.wordCount });
      }
    }
  }
  for (const page of imported.matter) await insertMatter(project.id, page.position ?? 'front', page.title, page.content);
  if (defaultChapter) await deleteChapter(defaultChapter.id);
  return project.id;
}
