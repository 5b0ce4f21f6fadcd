// Mentions of an entry across a project's documents (scenes, notes and
// matter pages, where the editor links names too): counting them, renaming
// or unlinking them, and the rename and delete that go with that.

import { countWords } from './countWords';
import { appDb } from '../records/db';
import { deleteEntity, updateEntity } from '../operations/entities';
import { mayMention, mentionTextsInContent, rewriteEntityMentions, type MentionRewriteRule } from './mentions';
import { parseStoredDoc, serializeDoc } from './parseDoc';
import { docPlainText } from './plainText';
import type { MatterItem, Note, Scene } from '../records/records';

export interface EntityRename {
  name: string;
  aliases: string[];
  /** Old mention text to new text. */
  renames: ReadonlyMap<string, string>;
  /** Mention texts to unlink. */
  removed: ReadonlySet<string>;
}

/** The project's scenes, notes and matter pages: every document a mention may stand in. */
export async function projectDocuments(projectId: string): Promise<{ scenes: Scene[]; notes: Note[]; matter: MatterItem[] }> {
  const [scenes, notes, matter] = await Promise.all([
    appDb.scenes.where('projectId').equals(projectId).toArray(),
    appDb.notes.where('projectId').equals(projectId).toArray(),
    appDb.matter.where('projectId').equals(projectId).toArray(),
  ]);
  return { scenes, notes, matter };
}

/** How often each text mentions the entry over all the project's scenes, notes and matter pages. */
export async function countEntityMentions(projectId: string, entityId: string): Promise<Map<string, number>> {
  const totals = new Map<string, number>();
  const { scenes, notes, matter } = await projectDocuments(projectId);
  for (const document of [...scenes, ...notes, ...matter]) {
    for (const [text, n] of mentionTextsInContent(document.content, entityId)) {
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

/** The content a note or matter page gets from the rule, or undefined when it would not change. */
export function rewrittenContent(document: Pick<Note, 'content'>, entityId: string, rule: MentionRewriteRule): string | undefined {
  return rewrittenSceneText(document, entityId, rule)?.content;
}

/**
 * Rewrites the entry's mentions in every scene, note and matter page of the
 * project, all in one transaction; answers how many scenes changed.
 */
export async function rewriteMentionsInProject(
  projectId: string,
  entityId: string,
  rule: MentionRewriteRule,
): Promise<number> {
  return appDb.transaction('rw', [appDb.scenes, appDb.notes, appDb.matter], async () => {
    const { scenes, notes, matter } = await projectDocuments(projectId);
    let changed = 0;
    for (const scene of scenes) {
      const next = rewrittenSceneText(scene, entityId, rule);
      if (next === undefined) continue;
      await appDb.scenes.update(scene.id, { ...next, updatedAt: Date.now() });
      changed += 1;
    }
    for (const [table, documents] of [[appDb.notes, notes], [appDb.matter, matter]] as const) {
      for (const document of documents) {
        const content = rewrittenContent(document, entityId, rule);
        if (content !== undefined) await table.update(document.id, { content, updatedAt: Date.now() });
      }
    }
    return changed;
  });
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
