// Scene results kept from one search to the next. The store reads the whole
// project again after every save, yet a save changes one scene: only scenes
// whose text, title, synopsis or chapter changed are searched again, and the
// others keep their result object, so their rows are not drawn again.

import { buildSearchRegExp, type SearchOptions } from '../../data/content/buildSearchRegExp';
import { searchScene, type SceneSearchResult } from '../../data/content/searchProject';
import type { Manuscript, ManuscriptChapter, Scene } from '../../data/records/records';

interface Kept {
  title: string;
  synopsis: string;
  content: string;
  chapterId: string;
  chapterTitle: string;
  result: SceneSearchResult | undefined;
}

const stillHolds = (kept: Kept | undefined, scene: Scene, chapter: ManuscriptChapter): kept is Kept =>
  kept !== undefined &&
  kept.content === scene.content &&
  kept.title === scene.title &&
  kept.synopsis === scene.synopsis &&
  kept.chapterId === chapter.id &&
  kept.chapterTitle === chapter.title;

export class SceneResultCache {
  private expressionKey: string | undefined;
  private kept = new Map<string, Kept>();

  /** What `searchScenes` answers, in book order, with unchanged scenes' results reused. */
  search(manuscript: Manuscript | undefined, query: string, options: SearchOptions): SceneSearchResult[] {
    const expression = buildSearchRegExp(query, options);
    const key = expression && `${expression.flags}/${expression.source}`;
    if (key !== this.expressionKey) this.kept.clear();
    this.expressionKey = key;
    if (!manuscript || !expression) return [];
    const next = new Map<string, Kept>();
    const results: SceneSearchResult[] = [];
    for (const part of manuscript.parts) {
      for (const chapter of part.chapters) {
        for (const scene of chapter.scenes) {
          let kept = this.kept.get(scene.id);
          if (!stillHolds(kept, scene, chapter)) {
            const { title, synopsis, content } = scene;
            kept = { title, synopsis, content, chapterId: chapter.id, chapterTitle: chapter.title, result: searchScene(scene, chapter, expression) };
          }
          next.set(scene.id, kept);
          if (kept.result) results.push(kept.result);
        }
      }
    }
    // Deleted scenes are forgotten with the last search that saw them.
    this.kept = next;
    return results;
  }
}
