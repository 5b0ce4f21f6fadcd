// Which documents a spelling check reads.

import type { ManuscriptPart, MatterItem, Scene } from '../../data/records/records';

export type SpellingScope = 'book' | 'chapter' | 'scene';

export const SPELLING_SCOPES: readonly { id: SpellingScope; label: string }[] = [
  { id: 'book', label: 'Whole book' },
  { id: 'chapter', label: 'This chapter' },
  { id: 'scene', label: 'This scene' },
];

export function scenesInScope(parts: readonly ManuscriptPart[], scope: { kind: SpellingScope; id?: string | undefined }): Scene[] {
  const chapters = parts.flatMap((part) => part.chapters);
  switch (scope.kind) {
    case 'book':
      return chapters.flatMap((chapter) => chapter.scenes);
    case 'chapter':
      return chapters.find((chapter) => chapter.id === scope.id)?.scenes ?? [];
    case 'scene': {
      const scene = chapters.flatMap((chapter) => chapter.scenes).find((s) => s.id === scope.id);
      return scene ? [scene] : [];
    }
  }
}

/** The chapter that holds a scene, if any. */
export function chapterOfScene(parts: readonly ManuscriptPart[], sceneId: string | undefined): string | undefined {
  if (sceneId === undefined) return undefined;
  for (const part of parts) {
    for (const chapter of part.chapters) if (chapter.scenes.some((s) => s.id === sceneId)) return chapter.id;
  }
  return undefined;
}

/**
 * The documents checked for a scope: its scenes and, for the whole book,
 * the matter pages that go into it. Notes are never checked.
 */
export function spellingDocuments(
  parts: readonly ManuscriptPart[],
  matter: readonly MatterItem[],
  scope: SpellingScope,
  selectedSceneId: string | undefined,
): { id: string; content: string }[] {
  const id = scope === 'chapter' ? chapterOfScene(parts, selectedSceneId) : selectedSceneId;
  const scenes = scenesInScope(parts, { kind: scope, id });
  const pages = scope === 'book' ? matter.filter((page) => page.included) : [];
  return [...scenes, ...pages].map(({ id: documentId, content }) => ({ id: documentId, content }));
}
