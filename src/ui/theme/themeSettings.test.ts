import { beforeEach, describe, expect, it, vi } from 'vitest';

import { memoryStorage } from '../../data/records/testStorage';
import { entityColorVars, normalizeEntityColors } from './entityColors';
import { DEFAULT_THEME_SETTINGS, loadThemeSettings, THEME_KEY } from './themeSettings';

describe('loadThemeSettings', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', memoryStorage());
  });

  it.each([
    ['nothing stored', undefined, {}],
    ['text that is not JSON', '{chrome: ink', {}],
    ['a list', '["paper"]', {}],
    ['an unknown chrome and mention mode', '{"chrome":"sepia","mentions":"loud"}', {}],
    ['valid fields kept beside bad ones', '{"chrome":"paper","editor":7,"typewriter":false}', { chrome: 'paper', typewriter: false }],
    ['a non-boolean typewriter', '{"typewriter":"no","mentions":"off"}', { mentions: 'off' }],
  ])('%s', (_name, stored, expected) => {
    if (stored !== undefined) localStorage.setItem(THEME_KEY, stored);
    expect(loadThemeSettings()).toEqual({ ...DEFAULT_THEME_SETTINGS, ...expected });
  });
});

describe('entry colours', () => {
  it('keeps only known kinds set to palette colours', () => {
    expect(normalizeEntityColors({ character: 'orange', lore: 'red', dragon: 'blue', item: 3 })).toEqual({
      character: 'blue',
      location: 'green',
      item: 'amber',
      faction: 'pink',
      lore: 'red',
    });
    expect(normalizeEntityColors('blue')).toEqual(normalizeEntityColors(undefined));
  });

  it('gives each panel the pair of its own theme, falling back to the kind default', () => {
    const colors = { character: 'purple', location: 'nonsense' } as never;
    expect(entityColorVars(colors, 'ink')).toMatchObject({
      '--entity-character-bg': '#3c3489',
      '--entity-character-text': '#afa9ec',
      '--entity-location-bg': '#27500a',
      '--entity-location-text': '#97c459',
    });
    expect(entityColorVars(colors, 'paper')).toMatchObject({
      '--entity-character-bg': '#eeedfe',
      '--entity-character-text': '#534ab7',
      '--entity-lore-bg': '#e1f5ee',
    });
    expect(Object.keys(entityColorVars({}, 'ink'))).toHaveLength(10);
  });
});
