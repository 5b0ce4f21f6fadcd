// The words of the entry page's questions and notices.

import { ENTITY_TYPE_LABELS } from '../data/operations/entityTemplates';
import type { EntityType } from '../data/records/records';

/** "character", "lore": the kind's singular label in lower case. */
export function kindWord(type: EntityType): string {
  return ENTITY_TYPE_LABELS[type].singular.toLowerCase();
}

export function deleteQuestion(name: string, mentions: number): string {
  if (mentions === 0) return `"${name}" will be removed. No linked text will change.`;
  const noun = mentions === 1 ? 'mention' : 'mentions';
  return `"${name}" will be removed and its ${String(mentions)} linked ${noun} will be unlinked. The words stay in your manuscript, but they will no longer open a panel.`;
}

export function deletedNotice(scenes: number): string {
  if (scenes === 0) return 'Deleted.';
  return `Deleted and unlinked in ${String(scenes)} ${scenes === 1 ? 'scene' : 'scenes'}.`;
}
