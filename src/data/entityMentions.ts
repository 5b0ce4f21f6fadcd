// Mentions of an entry across a project's scenes: counting them, renaming
// or unlinking them, and the rename and delete that go with that.

import { countWords } from './countWords';
import { appDb } from './db';
import { deleteEntity, updateEntity } from './entities';
import { mayMention, mentionTextsInContent, rewriteEntityMentions, type MentionRewriteRule } from './mentions';
import { parseStoredDoc, serializeDoc } from './parseDoc';
import { docPlainText } from './plainText';
import type { Scene } from './records';

export interface EntityRename {
  name: string;
  aliases: string[];
  /** Old mention text to new text. */
  renames: ReadonlyMap<string, string>;
  /** Mention texts to unlink. */
  removed: ReadonlySet<string>;
}

/** How often each text mentions the entry over all the project's scenes. */
export async function countEntityMentions(projectId: string, entityId: string): Promise<Map<string, number>> {
  const totals = new Map<string, number>();
  const scenes = await appDb.scenes.where('projectId').equals(projectId).toArray();
  for (const scene of scenes) {
    for (const [text, n] of mentionTextsInContent(scene.content, entityId)) {
      totals.set(text, (totals.get(text) ?? 0) + n);
    }
  }
  return totals;
}

/**
 * The text and word count a scene gets when the rule is applied to its
 * mentions of the entry, or undefined when it would not change. Older plain
 * text and JSON that does not parse never change.
 */
export function rewrittenSceneText(
  scene: Pick<Scene, 'content'>,
  entityId: string,
  rule: MentionRewriteRule,
): { content: string; wordCount: number } | undefined {
  if (!mayMention(scene.content, entityId)) return undefined;
  const doc = parseStoredDoc(scene.content);
  if (doc === undefined) return undefined;
  const result = rewriteEntityMentions(doc, entityId, rule);
  if (!result.changed) return undefined;
  return { content: serializeDoc(result.doc), wordCount: countWords(docPlainText(result.doc)) };
}

/** Rewrites the entry's mentions scene by scene; answers how many scenes changed. */
export async function rewriteMentionsInProject(
  projectId: string,
  entityId: string,
  rule: MentionRewriteRule,
): Promise<number> {
  const scenes = await appDb.scenes.where('projectId').equals(projectId).toArray();
  let changed = 0;
  for (const scene of scenes) {
    const next = rewrittenSceneText(scene, entityId, rule);
    if (next === undefined) continue;
    await appDb.scenes.update(scene.id, { ...next, updatedAt: Date.now() });
    changed += 1;
  }
  return changed;
}

export function renameRule(rename: Pick<EntityRename, 'renames' | 'removed'>): MentionRewriteRule {
  return { renames: rename.renames, unlink: rename.removed };
}

export const UNLINK_ALL: MentionRewriteRule = { unlinkAll: true };

/** Rewrites the mentions, then gives the entry its new name and aliases. */
export async function applyEntityRename(
  projectId: string,
  entityId: string,
  rename: EntityRename,
): Promise<number> {
  const changed = await rewriteMentionsInProject(projectId, entityId, renameRule(rename));
  await updateEntity(entityId, { name: rename.name, aliases: rename.aliases });
  return changed;
}

/** Unlinks every mention of the entry (the text stays), then deletes it. */
export async function unlinkAndDeleteEntity(projectId: string, entityId: string): Promise<number> {
  const changed = await rewriteMentionsInProject(projectId, entityId, UNLINK_ALL);
  await deleteEntity(entityId);
  return changed;
}
