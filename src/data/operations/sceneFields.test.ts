import { describe, expect, it } from 'vitest';

import type { Scene, SceneFieldDef } from '../records/records';
import {
  POV_FIELD,
  checkboxValue,
  isFieldChecked,
  matchesFieldFilters,
  normalizeFieldDef,
  sceneFieldDisplay,
  sceneFieldOptions,
  sceneFieldRaw,
  sortScenesByField,
  stripFieldFromScenes,
  withFieldValue,
} from './sceneFields';

type FieldScene = Pick<Scene, 'id' | 'pov' | 'fields'>;
const scene = (id: string, pov: string, fields?: Record<string, string>): FieldScene =>
  fields ? { id, pov, fields } : { id, pov };

const mood: SceneFieldDef = { id: 'mood', label: 'Mood', type: 'list', options: ['Calm', 'Tense'] };
const place: SceneFieldDef = { id: 'place', label: 'Place', type: 'text' };
const done: SceneFieldDef = { id: 'done', label: 'Checked', type: 'checkbox' };

describe('reading and showing values', () => {
  it('reads the point of view from pov and other fields from fields', () => {
    const s = scene('a', 'Ann', { mood: ' Tense ', done: 'yes' });
    expect(sceneFieldRaw(s, POV_FIELD)).toBe('Ann');
    expect(sceneFieldRaw(s, mood)).toBe(' Tense ');
    expect(sceneFieldRaw(s, place)).toBe('');
    expect(isFieldChecked(s, done)).toBe(true);
    expect([checkboxValue(true), checkboxValue(false)]).toEqual(['yes', '']);
  });

  it.each<[SceneFieldDef, Record<string, string> | undefined, string]>([
    [done, { done: 'yes' }, 'Yes'],
    [done, { done: 'no' }, '—'],
    [done, undefined, '—'],
    [place, { place: '  Harbour ' }, 'Harbour'],
    [place, { place: '   ' }, '—'],
  ])('%o with %j shows %j', (def, fields, expected) => {
    expect(sceneFieldDisplay(scene('a', '', fields), def)).toBe(expected);
  });
});

describe('withFieldValue', () => {
  it.each<[Record<string, string> | undefined, string, Record<string, string> | undefined]>([
    [undefined, ' x ', { mood: ' x ' }],
    [{ mood: 'Calm', place: 'Sea' }, '   ', { place: 'Sea' }],
    [{ mood: 'Calm' }, '', undefined],
  ])('from %j with %j gives %j', (fields, value, expected) => {
    expect(withFieldValue(fields ? { fields } : {}, 'mood', value)).toEqual(expected);
  });
});

describe('sceneFieldOptions', () => {
  it('offers point-of-view values once each, in their first spelling', () => {
    const scenes = [scene('a', 'Anna'), scene('b', 'anna'), scene('c', 'Ben'), scene('d', ' ')];
    expect(sceneFieldOptions(scenes, POV_FIELD)).toEqual(['Anna', 'Ben']);
  });

  it('offers declared options together with values in use', () => {
    const scenes = [scene('a', '', { mood: 'Eerie' }), scene('b', '', { mood: 'Calm' }), scene('c', '', { mood: 'calm' })];
    expect(sceneFieldOptions(scenes, mood)).toEqual(['calm', 'Calm', 'Eerie', 'Tense']);
  });
});

describe('matchesFieldFilters', () => {
  const s = scene('a', 'Ann', { mood: 'Calm' });
  it.each<[string, { fieldId: string; value: string }[], boolean]>([
    ['no filters', [], true],
    ['point of view without case', [{ fieldId: '@pov', value: 'ANN' }], true],
    ['another point of view', [{ fieldId: '@pov', value: 'Ben' }], false],
    ['a custom field exactly', [{ fieldId: 'mood', value: 'Calm' }], true],
    ['a custom field with other case', [{ fieldId: 'mood', value: 'calm' }], false],
    ['a field that no longer exists', [{ fieldId: 'gone', value: 'x' }], true],
    ['all must hold', [{ fieldId: 'mood', value: 'Calm' }, { fieldId: '@pov', value: 'Ben' }], false],
  ])('%s: %s', (_, filters, expected) => {
    expect(matchesFieldFilters(s, [POV_FIELD, mood], filters)).toBe(expected);
  });
});

describe('sortScenesByField', () => {
  const scenes = [scene('ten', '', { place: '10' }), scene('nine', '', { place: '9' }), scene('none', ''), scene('b', '', { place: 'b' }), scene('blank', '', { place: ' ' })];
  it.each<[boolean, string[]]>([
    [true, ['nine', 'ten', 'b', 'none', 'blank']],
    [false, ['b', 'ten', 'nine', 'none', 'blank']],
  ])('ascending %s puts empty values last', (ascending, expected) => {
    expect(sortScenesByField(scenes, place, ascending).map((s) => s.id)).toEqual(expected);
  });

  it('orders Scene 2 before Scene 10 and ignores case and accents, keeping ties in order', () => {
    const list = [scene('x', '', { place: 'Scene 10' }), scene('y', '', { place: 'scène 2' }), scene('z', '', { place: 'Scene 2' })];
    expect(sortScenesByField(list, place).map((s) => s.id)).toEqual(['y', 'z', 'x']);
  });
});

describe('normalizeFieldDef and stripFieldFromScenes', () => {
  it.each<[Parameters<typeof normalizeFieldDef>[0], SceneFieldDef]>([
    [{ id: 'a', label: '  ' }, { id: 'a', label: 'Untitled field', type: 'text' }],
    [{ id: 'b', label: 'Mood', type: 'list', options: [' Calm ', '', '  '] }, { id: 'b', label: 'Mood', type: 'list', options: ['Calm'] }],
    [{ id: 'c', label: 'Done', type: 'checkbox', options: ['x'] }, { id: 'c', label: 'Done', type: 'checkbox' }],
  ])('normalises %j', (input, expected) => {
    expect(normalizeFieldDef(input)).toEqual(expected);
  });

  it('lists only the scenes holding the field, without it', () => {
    const scenes = [scene('a', '', { mood: 'x', place: 'y' }), scene('b', '', { mood: 'z' }), scene('c', '', { place: 'w' }), scene('d', '')];
    expect(stripFieldFromScenes(scenes, 'mood')).toEqual([
      { id: 'a', fields: { place: 'y' } },
      { id: 'b', fields: undefined },
    ]);
  });
});
