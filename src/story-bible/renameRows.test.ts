import { describe, expect, it } from 'vitest';

import { entityRecord, required } from '../data/records/testSupport';
import {
  ANOTHER_ROW,
  addedRow,
  buildRenameRows,
  mentionsToUpdate,
  planRename,
  renameClashes,
  renameSummary,
  usesText,
  type RenameRow,
} from './renameRows';

const ENTRIES = [entityRecord('ann', 'Ann', ['Annie', 'the captain']), entityRecord('bo', 'Bo', ['Bosun'])];
const COUNTS = new Map([['Ann', 3], ['Annie', 2], ['ann', 5]]);

type Edit = (rows: RenameRow[]) => RenameRow[];
const edit = (key: string, change: Partial<RenameRow>): Edit => (rows) =>
  rows.map((r) => (r.key === key ? { ...r, touched: true, ...change } : r));
const add = (value: string, at = 1): Edit => (rows) => [...rows, { ...addedRow(at), value }];
const rowsAfter = (...edits: Edit[]) => edits.reduce((rows, e) => e(rows), buildRenameRows(required(ENTRIES[0]), COUNTS));

describe('the rename rows', () => {
  it('start with the name, then the aliases, counting only exact texts', () => {
    expect(buildRenameRows(required(ENTRIES[0]), COUNTS).map((r) => [r.key, r.value, r.count, r.isName])).toEqual([
      ['name', 'Ann', 3, true],
      ['alias-0', 'Annie', 2, false],
      ['alias-1', 'the captain', 0, false],
    ]);
  });

  it.each<[string, Edit[], Record<string, string>]>([
    ['nothing edited', [], {}],
    ['another entry’s alias, any case', [edit('alias-1', { value: ' BOSUN ' })], { 'alias-1': 'Bo' }],
    ['another entry’s name in an added row', [add('bo')], { 'new-1': 'Bo' }],
    ['the same text twice: only the later row', [add('Skipper', 1), add('skipper', 2)], { 'new-2': ANOTHER_ROW }],
    ['a row holding the name’s text', [edit('alias-1', { value: 'ann' })], { 'alias-1': ANOTHER_ROW }],
    ['a clashing row marked removed', [edit('alias-1', { value: 'Bosun', removed: true })], {}],
    ['blank rows', [add('  ', 1), add('', 2)], {}],
  ])('clash: %s', (_, edits, expected) => {
    expect(Object.fromEntries(renameClashes(rowsAfter(...edits), ENTRIES, 'ann'))).toEqual(expected);
  });

  it('leaves an old clash alone until one of its rows is edited', () => {
    const clashing = [...ENTRIES, entityRecord('ann2', 'Annie')];
    expect(renameClashes(rowsAfter(), clashing, 'ann').size).toBe(0);
    expect(Object.fromEntries(renameClashes(rowsAfter(edit('alias-0', { value: 'Annie' })), clashing, 'ann'))).toEqual({ 'alias-0': 'Annie' });
  });

  it.each<[string, Edit[], number, { name: string; aliases: string[]; renames: [string, string][]; removed: string[] }]>([
    ['no change', [], 0, { name: 'Ann', aliases: ['Annie', 'the captain'], renames: [], removed: [] }],
    ['a renamed name', [edit('name', { value: ' Anna ' })], 3, { name: 'Anna', aliases: ['Annie', 'the captain'], renames: [['Ann', 'Anna']], removed: [] }],
    ['a removed alias', [edit('alias-0', { removed: true })], 2, { name: 'Ann', aliases: ['the captain'], renames: [], removed: ['Annie'] }],
    ['an added alias, then one added and removed', [add('Skipper', 1), add('Cap', 2), edit('new-2', { removed: true })], 0, { name: 'Ann', aliases: ['Annie', 'the captain', 'Skipper'], renames: [], removed: [] }],
    // A cleared alias leaves the list and is counted, but its mentions are neither renamed nor unlinked.
    ['a cleared alias', [edit('alias-0', { value: ' ' })], 2, { name: 'Ann', aliases: ['the captain'], renames: [], removed: [] }],
  ])('plan: %s', (_, edits, toUpdate, expected) => {
    const rows = rowsAfter(...edits);
    expect(mentionsToUpdate(rows)).toBe(toUpdate);
    const plan = planRename(rows);
    expect({ ...plan, renames: [...plan.renames], removed: [...plan.removed] }).toEqual(expected);
  });
});

it.each<[number, string]>([
  [0, '—'],
  [1, '1 use'],
  [3, '3 uses'],
])('use count %i reads %s', (count, text) => {
  expect(usesText(count)).toBe(text);
});

it.each<[boolean, number, string]>([
  [true, 3, 'Names must be unique. Change or remove the highlighted rows.'],
  [false, 0, 'No linked text will change.'],
  [false, 1, '1 linked mention will be updated.'],
  [false, 3, '3 linked mentions will be updated.'],
])('summary with clash %s and %i to update', (clash, n, text) => {
  expect(renameSummary(clash, n)).toBe(text);
});
