import { describe, expect, it } from 'vitest';

import type { Entity, EntityRelationship } from '../data/records/records';
import { entityRecord } from '../data/records/testSupport';
import { findRelationshipBetween, readsBothWaysByDefault, relationshipsOf } from './relationships';

const rel = (id: string, targetId: string, label: string, inverseLabel = '', note = ''): EntityRelationship => ({
  id,
  targetId,
  label,
  inverseLabel,
  note,
});

// Ann holds "wife" (inverse "husband") to Ben and a line to an entry that
// is gone; Cleo holds "sister" to Ann with no inverse; Ben holds "rival"
// to Ann with a blank-looking inverse.
const ENTRIES: Entity[] = [
  entityRecord('ann', 'Ann', [], { relationships: [rel('r1', 'ben', 'wife', 'husband', 'Married'), rel('r2', 'gone', 'friend')] }),
  entityRecord('ben', 'Ben', [], { relationships: [rel('r3', 'ann', 'rival', '  ')] }),
  entityRecord('cleo', 'Cleo', [], { relationships: [rel('r4', 'ann', 'sister')] }),
  entityRecord('dan', 'Dan'),
];

describe('relationshipsOf', () => {
  it.each<[string, [string, string, string, boolean][]]>([
    // [entry, [otherName, label, ownerId, mirrored] …]
    ['ann', [['Ben', 'wife', 'ann', false], ['Ben', 'rival', 'ben', true], ['Cleo', 'sister', 'cleo', true], ['Missing', 'friend', 'ann', false]]],
    // Equal names: the own line first, then the mirrored one.
    ['ben', [['Ann', 'rival', 'ben', false], ['Ann', 'husband', 'ann', true]]],
    ['cleo', [['Ann', 'sister', 'cleo', false]]],
    ['dan', []],
  ])('lists %s’s own and mirrored lines by the other name', (id, expected) => {
    expect(relationshipsOf(ENTRIES, id).map((l) => [l.otherName, l.label, l.ownerId, l.mirrored])).toEqual(expected);
  });

  it('keeps the note and names the other side of a mirrored line', () => {
    expect(relationshipsOf(ENTRIES, 'ben')).toContainEqual({
      id: 'r1',
      ownerId: 'ann',
      otherId: 'ann',
      otherName: 'Ann',
      label: 'husband',
      note: 'Married',
      mirrored: true,
    });
  });
});

describe('findRelationshipBetween', () => {
  it.each<[string, string, { ownerId: string; id: string } | undefined]>([
    ['ann', 'ben', { ownerId: 'ann', id: 'r1' }],
    ['ben', 'ann', { ownerId: 'ann', id: 'r1' }],
    ['cleo', 'ann', { ownerId: 'cleo', id: 'r4' }],
    ['ann', 'cleo', { ownerId: 'cleo', id: 'r4' }],
    ['ben', 'cleo', undefined],
    ['dan', 'ann', undefined],
  ])('%s and %s', (a, b, expected) => {
    expect(findRelationshipBetween(ENTRIES, a, b)).toEqual(expected);
  });
});

it.each([
  ['character', false],
  ['faction', false],
  ['location', true],
  ['item', true],
  ['lore', true],
] as const)('a %s reads both ways by default: %s', (kind, both) => {
  expect(readsBothWaysByDefault(kind)).toBe(both);
});
