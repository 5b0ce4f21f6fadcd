// When the store rewrites the open document (a replace across the book, a
// rename, an undo) while the editor holds typing it has not written yet,
// both must survive: the editor's document is the stored one the rewrite
// started from plus the author's edits, and the rewrite's changes are laid
// over it where the author has not changed the same text. Where both changed
// it, the author's text stands: a rewrite never takes away what was typed.
//
// Neither side comes as steps, so both are found by comparing documents:
// block by block, each changed block narrowed to the stretch between its
// first and last difference, then to the smallest changes within it (the
// change set's token diff, which keeps marks and attributes apart).

import { ChangeSet, type TokenEncoder } from '@tiptap/pm/changeset';
import type { Mark, Node as PmNode } from '@tiptap/pm/model';
import type { EditorState, Transaction } from '@tiptap/pm/state';
import { StepMap, Transform } from '@tiptap/pm/transform';

/** A stretch of the first document (`fromA` to `toA`) that became one of the second (`fromB` to `toB`). */
interface Stretch {
  fromA: number;
  toA: number;
  fromB: number;
  toB: number;
}

/** Set on the transaction that lays a stored change over the editor's document: the author made no edit. */
export const STORED_CHANGE_META = 'storedChange';

const markKey = (marks: readonly Mark[]) => marks.map((m) => m.type.name + JSON.stringify(m.attrs)).join();

// Text compared by character with its marks, nodes by type and attributes:
// the change set's own encoder ignores both.
const encoder: TokenEncoder<string> = {
  encodeCharacter: (char, marks) => `${String.fromCharCode(char)}${markKey(marks)}`,
  encodeNodeStart: (node) => `<${node.type.name}${JSON.stringify(node.attrs)}${markKey(node.marks)}`,
  encodeNodeEnd: () => '>',
  compareTokens: (a, b) => a === b,
};

/** [start, old size, new size] of the stretch where two blocks' contents differ, or none when equal. */
function differingStretch(a: PmNode, b: PmNode, offset: number): number[] {
  if (a.eq(b)) return [];
  if (!a.sameMarkup(b) || a.isLeaf) return [offset, a.nodeSize, b.nodeSize];
  const start = a.content.findDiffStart(b.content) ?? 0;
  const end = a.content.findDiffEnd(b.content) ?? { a: a.content.size, b: b.content.size };
  // Repeated text can make the two scans cross; the stretch then starts where the first stopped.
  const overlap = start - Math.min(end.a, end.b);
  const endA = end.a + Math.max(0, overlap);
  const endB = end.b + Math.max(0, overlap);
  return [offset + 1 + start, endA - start, endB - start];
}

/** The smallest changes that turn `from` into `to`. */
function changesBetween(from: PmNode, to: PmNode): readonly Stretch[] {
  const ranges: number[] = [];
  if (from.childCount === to.childCount) {
    from.forEach((block, offset, index) => {
      ranges.push(...differingStretch(block, to.child(index), offset));
    });
  } else {
    ranges.push(...differingStretch(from, to, -1));
  }
  if (ranges.length === 0) return [];
  return ChangeSet.create(from, undefined, encoder).addSteps(to, [new StepMap(ranges)], null).changes;
}

function replays(changes: readonly Stretch[], from: PmNode, to: PmNode): boolean {
  const tr = new Transform(from);
  for (const change of [...changes].reverse()) tr.replace(change.fromA, change.toA, to.slice(change.fromB, change.toB));
  return tr.doc.eq(to);
}

/**
 * The changes from `base` to `other`, checked: laid over the base they must
 * give the other document. Should the narrowing ever miss, the one stretch
 * holding every difference does, or else the whole content (over which the
 * author's typing always stands).
 */
function checkedChanges(base: PmNode, other: PmNode): readonly Stretch[] {
  const [start = 0, oldSize = 0, newSize = 0] = differingStretch(base, other, -1);
  const candidates: (readonly Stretch[])[] = [
    changesBetween(base, other),
    [{ fromA: start, toA: start + oldSize, fromB: start, toB: start + newSize }],
  ];
  const whole = [{ fromA: 0, toA: base.content.size, fromB: 0, toB: other.content.size }];
  return candidates.find((changes) => replays(changes, base, other)) ?? whole;
}

/**
 * The editor's transaction that lays the change from `base` (the stored
 * document the editor's own started from) to `stored` over the editor's
 * document. It stays out of the undo history, which maps over it.
 */
export function mergeStoredChange(state: EditorState, base: PmNode, stored: PmNode): Transaction {
  const theirs = checkedChanges(base, stored);
  const mine = checkedChanges(base, state.doc);
  const toMine = new StepMap(mine.flatMap((c) => [c.fromA, c.toA - c.fromA, c.toB - c.fromB]));
  const tr = state.tr;
  for (const change of theirs) {
    if (mine.some((m) => m.fromA < change.toA && change.fromA < m.toA)) continue;
    // Typing right against a changed stretch stays outside it.
    const from = tr.mapping.map(toMine.map(change.fromA, 1), 1);
    const to = tr.mapping.map(toMine.map(change.toA, -1), -1);
    tr.replace(from, Math.max(from, to), stored.slice(change.fromB, change.toB));
  }
  return tr.setMeta('addToHistory', false).setMeta(STORED_CHANGE_META, true);
}
