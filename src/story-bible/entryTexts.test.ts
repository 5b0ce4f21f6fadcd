import { describe, expect, it } from 'vitest';

import { entityRecord } from '../data/records/testSupport';
import { deletedNotice, deleteQuestion } from './entryTexts';
import { fieldSections, filledSections } from './fieldSections';

it.each<[number, string]>([
  [0, '"Ann" will be removed. No linked text will change.'],
  [1, '"Ann" will be removed and its 1 linked mention will be unlinked. The words stay in your manuscript, but they will no longer open a panel.'],
  [4, '"Ann" will be removed and its 4 linked mentions will be unlinked. The words stay in your manuscript, but they will no longer open a panel.'],
])('asks before deleting with %i mentions', (n, text) => {
  expect(deleteQuestion('Ann', n)).toBe(text);
});

it.each<[number, string]>([
  [0, 'Deleted.'],
  [1, 'Deleted and unlinked in 1 scene.'],
  [2, 'Deleted and unlinked in 2 scenes.'],
])('notice after changing %i scenes', (n, text) => {
  expect(deletedNotice(n)).toBe(text);
});

describe('sections', () => {
  const fields = [
    { id: '1', group: 'A', label: 'a1', value: 'x' },
    { id: '2', group: 'B', label: 'b1', value: ' ' },
    { id: '3', group: 'A', label: 'a2', value: '' },
    { id: '4', group: 'C', label: 'c1', value: 'y' },
  ];
  const shape = (sections: ReturnType<typeof fieldSections>) => sections.map((s) => [s.group, s.fields.map((f) => f.id)]);

  it('groups fields where each group first stands, keeping list order', () => {
    expect(shape(fieldSections(fields))).toEqual([['A', ['1', '3']], ['B', ['2']], ['C', ['4']]]);
  });

  it('shows only filled fields on the sheet, dropping emptied groups', () => {
    expect(shape(filledSections(entityRecord('e', 'E', [], { fields }).fields))).toEqual([['A', ['1']], ['C', ['4']]]);
  });
});
