// Mentions of story-bible entries inside stored documents: text nodes that
// carry a `mention` mark naming the entry's id.

import { childrenOf, parseStoredDoc, type DocMark, type DocNode } from './parseDoc';

function mentionMark(node: DocNode): DocMark | undefined {
  return Array.isArray(node.marks) ? node.marks.find((m) => m.type === 'mention') : undefined;
}

/** The entry id of a text node's first mention mark. */
export function mentionEntityId(node: DocNode): string | undefined {
  const id = mentionMark(node)?.attrs?.entityId;
  return typeof id === 'string' ? id : undefined;
}

/**
 * A cheap first test: stored JSON that mentions the entry holds its id as
 * JSON writes it. Most scenes never mention a given entry.
 */
export function mayMention(stored: string, entityId: string): boolean {
  return stored.includes(JSON.stringify(entityId).slice(1, -1));
}

function forEachTextNode(node: DocNode, visit: (text: DocNode) => void): void {
  if (node.type === 'text') {
    visit(node);
    return;
  }
  for (const child of childrenOf(node)) forEachTextNode(child, visit);
}

/** How often each text is used to mention the entry. */
export function mentionTextsInContent(stored: string, entityId: string): Map<string, number> {
  const counts = new Map<string, number>();
  if (!mayMention(stored, entityId)) return counts;
  const doc = parseStoredDoc(stored);
  if (doc === undefined) return counts;
  forEachTextNode(doc, (node) => {
    if (typeof node.text === 'string' && mentionEntityId(node) === entityId) {
      counts.set(node.text, (counts.get(node.text) ?? 0) + 1);
    }
  });
  return counts;
}

/** The distinct entry ids mentioned, in order of first appearance. */
export function mentionedEntityIds(stored: string): string[] {
  const doc = parseStoredDoc(stored);
  if (doc === undefined) return [];
  const seen = new Set<string>();
  forEachTextNode(doc, (node) => {
    if (!Array.isArray(node.marks)) return;
    for (const mark of node.marks) {
      const id = mark.type === 'mention' ? mark.attrs?.entityId : undefined;
      if (typeof id === 'string' && id !== '') seen.add(id);
    }
  });
  return [...seen];
}

export interface MentionRewriteRule {
  /** Old mention text to new text. */
  renames?: ReadonlyMap<string, string>;
  /** Mention texts whose link is removed. */
  unlink?: ReadonlySet<string>;
  /** Removes every mention of the entry. */
  unlinkAll?: boolean;
}

function rewriteTextNode(node: DocNode, rule: MentionRewriteRule): DocNode | undefined {
  const text = typeof node.text === 'string' ? node.text : '';
  if (rule.unlinkAll === true || rule.unlink?.has(text) === true) {
    const marks = (node.marks ?? []).filter((m) => m.type !== 'mention');
    const { marks: _dropped, ...rest } = node;
    return marks.length > 0 ? { ...rest, marks } : rest;
  }
  const renamed = rule.renames?.get(text);
  // A blank new text would leave an empty text node, which the editor cannot
  // load; such a rename is ignored.
  if (renamed === undefined || renamed === text || renamed === '') return undefined;
  return { ...node, text: renamed };
}

function rewriteNode(
  node: DocNode,
  entityId: string,
  rule: MentionRewriteRule,
): { node: DocNode; changed: boolean } {
  if (node.type === 'text') {
    if (mentionEntityId(node) !== entityId) return { node, changed: false };
    const rewritten = rewriteTextNode(node, rule);
    return rewritten === undefined ? { node, changed: false } : { node: rewritten, changed: true };
  }
  if (!Array.isArray(node.content)) return { node, changed: false };
  let changed = false;
  const content: DocNode[] = [];
  for (const child of childrenOf(node)) {
    const result = rewriteNode(child, entityId, rule);
    if (result.changed) changed = true;
    content.push(result.node);
  }
  return changed ? { node: { ...node, content }, changed } : { node, changed };
}

/**
 * Renames or unlinks the mentions of one entry. Unlinking keeps the text and
 * its other marks; renaming keeps the marks. Nodes that do not change are
 * shared with the input.
 */
export function rewriteEntityMentions(
  doc: DocNode,
  entityId: string,
  rule: MentionRewriteRule,
): { doc: DocNode; changed: boolean } {
  const { node, changed } = rewriteNode(doc, entityId, rule);
  return { doc: node, changed };
}
