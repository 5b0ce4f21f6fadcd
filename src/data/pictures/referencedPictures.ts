// The pictures a project uses, read from its records: after a save these
// are the files that must be present in the folder's `images`.

import { galleryImages, portraitImageName } from './entityImages';
import { childrenOf, parseStoredDoc, type DocNode } from '../content/parseDoc';
import { isBarePictureName } from './pictureNames';
import type { Chapter, Entity, MatterItem, Note, Project, Scene } from '../records/records';

export interface PictureSources {
  project: Project;
  chapters: readonly Chapter[];
  scenes: readonly Pick<Scene, 'content'>[];
  entities: readonly Entity[];
  matter: readonly Pick<MatterItem, 'content'>[];
  notes: readonly Pick<Note, 'content'>[];
}

/** The names of the `bundleImage` nodes of a stored document; none when it does not parse. */
export function collectDocImages(stored: string): string[] {
  const doc = parseStoredDoc(stored);
  if (doc === undefined) return [];
  const names: string[] = [];
  const visit = (node: DocNode): void => {
    const name = node.type === 'bundleImage' ? node.attrs?.name : undefined;
    if (typeof name === 'string' && name !== '') names.push(name);
    for (const child of childrenOf(node)) visit(child);
  };
  visit(doc);
  return names;
}

function member(value: unknown, key: string): unknown {
  return typeof value === 'object' && value !== null ? (value as Record<string, unknown>)[key] : undefined;
}

/**
 * The picture files a print style names: custom ornaments, chapter art, the
 * frame corner and the picture facing the chapter opener. The print style is
 * read as stored, so every step tolerates a missing or odd member.
 */
function printStylePictures(printStyle: unknown): unknown[] {
  const ornaments = member(printStyle, 'customOrnaments');
  return [
    member(member(ornaments, 'scene'), 'file'),
    member(member(ornaments, 'chapter'), 'file'),
    member(member(ornaments, 'part'), 'file'),
    member(member(printStyle, 'chapterArt'), 'file'),
    member(member(printStyle, 'chapterFrame'), 'corner'),
    member(member(printStyle, 'chapterVerso'), 'file'),
  ];
}

/** Every bare picture name the project's records use. */
export function referencedPictures(sources: PictureSources): Set<string> {
  const names: unknown[] = [sources.project.coverImage, ...printStylePictures(sources.project.printStyle)];
  for (const chapter of sources.chapters) {
    names.push(member(member(chapter.print, 'art'), 'file'), member(member(chapter.print, 'verso'), 'file'));
  }
  for (const entity of sources.entities) {
    names.push(portraitImageName(entity), ...galleryImages(entity).map((image) => image.name));
  }
  for (const record of [...sources.scenes, ...sources.matter, ...sources.notes]) {
    if (typeof record.content === 'string') names.push(...collectDocImages(record.content));
  }
  return new Set(names.filter(isBarePictureName));
}
