// The rows of the rename dialog and the rules over them: which rows clash,
// how many linked mentions the change updates, and what the store is asked
// to do.

import type { EntityRename } from '../data/content/entityMentions';
import type { Entity } from '../data/records/records';
import { findNameClash } from '../data/operations/selectors';

export interface RenameRow {
  /** "name", "alias-<position>" or "new-<time>". */
  key: string;
  /** The text the row started with; empty for a row added in the dialog. */
  start: string;
  value: string;
  removed: boolean;
  /** Edited by the author; an added row starts touched. */
  touched: boolean;
  isName: boolean;
  /** Linked mentions with exactly the starting text. */
  count: number;
}

export const ANOTHER_ROW = 'another row here';

/** The name row, then one row per alias, each with the count of its text. */
export function buildRenameRows(entity: Pick<Entity, 'name' | 'aliases'>, counts: ReadonlyMap<string, number>): RenameRow[] {
  const row = (key: string, start: string, isName: boolean): RenameRow => ({
    key,
    start,
    value: start,
    removed: false,
    touched: false,
    isName,
    count: counts.get(start) ?? 0,
  });
  return [row('name', entity.name, true), ...entity.aliases.map((alias, i) => row(`alias-${String(i)}`, alias, false))];
}

/** An empty row added in the dialog, keyed by the time (the next free one among the rows). */
export function addedRow(now: number, rows: readonly RenameRow[] = []): RenameRow {
  let at = now;
  while (rows.some((r) => r.key === `new-${String(at)}`)) at += 1;
  return { key: `new-${String(at)}`, start: '', value: '', removed: false, touched: true, isName: false, count: 0 };
}

/**
 * For each row breaking the rules, the name it clashes with: another entry's
 * name, or `ANOTHER_ROW` for an earlier row of the dialog holding the same
 * text. Removed and blank rows take no part; untouched rows are not compared
 * with other entries, so an old clash does not block the dialog.
 */
export function renameClashes(rows: readonly RenameRow[], entities: readonly Entity[], entityId: string): Map<string, string> {
  const clashes = new Map<string, string>();
  const seen = new Set<string>();
  for (const row of rows) {
    const text = row.value.trim();
    if (row.removed || text === '') continue;
    const other = row.touched ? findNameClash(entities, text, entityId) : undefined;
    if (other) {
      clashes.set(row.key, other.name);
      continue;
    }
    const folded = text.toLowerCase();
    if (seen.has(folded)) clashes.set(row.key, ANOTHER_ROW);
    else seen.add(folded);
  }
  return clashes;
}

const changes = (row: RenameRow): boolean => row.start !== '' && (row.removed || row.value.trim() !== row.start);

/** The linked mentions the change rewrites or unlinks. */
export function mentionsToUpdate(rows: readonly RenameRow[]): number {
  return rows.filter(changes).reduce((sum, row) => sum + row.count, 0);
}

/** What the store is asked to do: the new name and aliases, renames and removals of linked texts. */
export function planRename(rows: readonly RenameRow[]): EntityRename {
  const renames = new Map<string, string>();
  const removed = new Set<string>();
  for (const row of rows) {
    if (row.start === '') continue;
    const text = row.value.trim();
    if (row.removed) removed.add(row.start);
    else if (text !== '' && text !== row.start) renames.set(row.start, text);
  }
  const aliases = rows.filter((r) => !r.isName && !r.removed && r.value.trim() !== '').map((r) => r.value.trim());
  const name = rows.find((r) => r.isName)?.value.trim() ?? '';
  return { name, aliases, renames, removed };
}

/** "3 uses", "1 use", or "—". */
export function usesText(count: number): string {
  if (count === 0) return '—';
  return `${String(count)} ${count === 1 ? 'use' : 'uses'}`;
}

export function renameSummary(hasClash: boolean, toUpdate: number): string {
  if (hasClash) return 'Names must be unique. Change or remove the highlighted rows.';
  if (toUpdate === 0) return 'No linked text will change.';
  return `${String(toUpdate)} linked ${toUpdate === 1 ? 'mention' : 'mentions'} will be updated.`;
}

export function renamedNotice(scenes: number): string {
  if (scenes === 0) return 'Names updated.';
  return `Names updated in ${String(scenes)} ${scenes === 1 ? 'scene' : 'scenes'}.`;
}
