// Scenes whose chapter is not in the file, and chapters whose part is not:
// the manuscript tree has no place for them, so they would be stored but
// never shown. They are gathered at the end of the manuscript instead:
// chapters into a new part named "Recovered", scenes into a new chapter of
// that name in the last part (the new one when there is one). Nothing is
// dropped, and each keeps its order among the others gathered with it.

import { newId } from '../records/newId';
import { nextOrderAfter, sortByOrder } from '../records/order';
import type { Chapter, Part, Project, Scene } from '../records/records';

export const RECOVERED_TITLE = 'Recovered';

interface Tree {
  project: Pick<Project, 'id'>;
  parts: Part[];
  chapters: Chapter[];
  scenes: Scene[];
}

export interface GatheredTree {
  parts: Part[];
  chapters: Chapter[];
  scenes: Scene[];
  /** How many scenes and chapters were gathered. */
  scenesGathered: number;
  chaptersGathered: number;
}

/** The records with each stray one moved under "Recovered", renumbered in its old order. */
function gathered<T extends { id: string; order: number }>(records: T[], stray: T[], move: (record: T, order: number) => T): T[] {
  const orders = new Map(sortByOrder(stray).map((record, index) => [record, index]));
  return records.map((record) => {
    const order = orders.get(record);
    return order === undefined ? record : move(record, order);
  });
}

export function gatherStrayRecords({ project, parts, chapters, scenes }: Tree): GatheredTree {
  const partIds = new Set(parts.map((p) => p.id));
  const strayChapters = chapters.filter((c) => !partIds.has(c.partId));
  const newPart = (): Part => ({ id: newId(), projectId: project.id, title: RECOVERED_TITLE, order: nextOrderAfter(parts), targetWords: 0 });
  let recoveredPart = strayChapters.length > 0 ? newPart() : undefined;
  if (recoveredPart) {
    const partId = recoveredPart.id;
    chapters = gathered(chapters, strayChapters, (c, order) => ({ ...c, partId, order }));
  }
  const chapterIds = new Set(chapters.map((c) => c.id));
  const strayScenes = scenes.filter((s) => !chapterIds.has(s.chapterId));
  if (strayScenes.length > 0) {
    const host = recoveredPart ?? sortByOrder(parts).at(-1) ?? (recoveredPart = newPart());
    const chapter: Chapter = {
      id: newId(),
      projectId: project.id,
      partId: host.id,
      title: RECOVERED_TITLE,
      order: nextOrderAfter(chapters.filter((c) => c.partId === host.id)),
      targetWords: 0,
      numbered: true,
    };
    chapters = [...chapters, chapter];
    scenes = gathered(scenes, strayScenes, (s, order) => ({ ...s, chapterId: chapter.id, order }));
  }
  return {
    parts: recoveredPart ? [...parts, recoveredPart] : parts,
    chapters,
    scenes,
    scenesGathered: strayScenes.length,
    chaptersGathered: strayChapters.length,
  };
}
