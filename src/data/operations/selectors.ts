// Values derived from the store's members. Views compute them in a memo from
// the members they read; none of them is kept in the store.

import { mentionedEntityIds } from '../content/mentions';
import type { Entity, Manuscript, MatterItem, Note, Scene } from '../records/records';
import type { CurrentDocument, RailId } from '../store/storeTypes';

export const MENTION_CANDIDATES_SHOWN = 8;

export function findById<T extends { id: string }>(list: readonly T[], id: string | undefined): T | undefined {
  return id === undefined ? undefined : list.find((item) => item.id === id);
}

/** Every scene in book order: part by part, chapter by chapter. */
export function allScenes(manuscript: Manuscript | undefined): Scene[] {
  if (!manuscript) return [];
  return manuscript.parts.flatMap((part) => part.chapters.flatMap((chapter) => chapter.scenes));
}

export function findScene(manuscript: Manuscript | undefined, id: string | undefined): Scene | undefined {
  if (!manuscript || id === undefined) return undefined;
  for (const part of manuscript.parts) {
    for (const chapter of part.chapters) {
      const scene = chapter.scenes.find((s) => s.id === id);
      if (scene) return scene;
    }
  }
  return undefined;
}

export function totalWords(manuscript: Manuscript | undefined): number {
  return allScenes(manuscript).reduce((sum, scene) => sum + scene.wordCount, 0);
}

/** The scenes, in book order, that mention the entry. */
export function scenesMentioning(manuscript: Manuscript | undefined, entityId: string | undefined): Scene[] {
  if (!manuscript || entityId === undefined) return [];
  // The substring test first: most scenes never hold the id at all.
  return allScenes(manuscript).filter(
    (scene) => scene.content.includes(entityId) && mentionedEntityIds(scene.content).includes(entityId),
  );
}

export interface MentionCandidate {
  entity: Entity;
  /** The name, or the alias that matched the query. */
  label: string;
}

/** The entries a typed mention may name: by name, else by their first matching alias. */
export function mentionCandidates(entities: readonly Entity[], query: string): MentionCandidate[] {
  const wanted = query.trim().toLowerCase();
  const candidates: MentionCandidate[] = [];
  for (const entity of entities) {
    if (candidates.length === MENTION_CANDIDATES_SHOWN) break;
    if (wanted === '' || entity.name.toLowerCase().includes(wanted)) {
      candidates.push({ entity, label: entity.name });
      continue;
    }
    const alias = entity.aliases.find((a) => a.toLowerCase().includes(wanted));
    if (alias !== undefined) candidates.push({ entity, label: alias });
  }
  return candidates;
}

/** Another entry already called that (by name or alias), if any. */
export function findNameClash(
  entities: readonly Entity[],
  text: string,
  exceptId: string | undefined,
): Entity | undefined {
  const wanted = text.trim().toLowerCase();
  if (wanted === '') return undefined;
  const same = (value: string): boolean => value.trim().toLowerCase() === wanted;
  return entities.find((e) => e.id !== exceptId && (same(e.name) || e.aliases.some(same)));
}

export interface DocumentSelection {
  rail: RailId;
  manuscript: Manuscript | undefined;
  selectedSceneId: string | undefined;
  matter: readonly MatterItem[];
  selectedMatterId: string | undefined;
  notes: readonly Note[];
  selectedNoteId: string | undefined;
}

/**
 * The document the editor works on: on the research rail the selected note
 * (never a scene); elsewhere the selected matter page, else the selected scene.
 */
export function currentDocument(state: DocumentSelection): CurrentDocument | undefined {
  if (state.rail === 'research') {
    const note = findById(state.notes, state.selectedNoteId);
    return note && { id: note.id, title: note.title, content: note.content, kind: 'note' };
  }
  const page = findById(state.matter, state.selectedMatterId);
  if (page) return { id: page.id, title: page.title, content: page.content, kind: 'matter' };
  const scene = findScene(state.manuscript, state.selectedSceneId);
  return scene && { id: scene.id, title: scene.title, content: scene.content, kind: 'scene' };
}
