import { describe, expect, it } from 'vitest';

import { picturesText } from './dialogs/MissingFolderDialog';
import { digitsOnly, targetFromDigits } from './dialogs/NewProjectDialog';
import { statusText } from './StatusLine';
import { avatarInitials } from '../ui/widgets/EntityAvatar';

const NOW = 1_700_000_000_000;

describe('the frame\'s words', () => {
  it.each([
    [undefined, true, undefined, 'Not saved yet · unsaved'],
    ['/home/ann/Salt.novel', false, NOW - 5 * 60_000, 'Salt · saved 5 minutes ago'],
    ['/home/ann/Salt.novel', true, NOW - 5 * 60_000, 'Salt · unsaved'],
    ['/home/ann/Salt.novel', false, undefined, 'Salt'],
  ])('status line for %s, dirty %s', (folder, dirty, savedAt, text) => {
    expect(statusText(folder, dirty, savedAt, NOW)).toBe(text);
  });

  it('counts stored pictures in the singular and plural', () => {
    expect(picturesText(1)).toContain('— 1 picture is stored in the app');
    expect(picturesText(2)).toContain('— 2 pictures are stored in the app');
    expect(picturesText(0)).toMatch(/^Pictures are the exception\./);
  });

  it.each([
    ['90,000 words', '90000', 90000],
    ['', '', 90000],
    ['0', '0', 90000],
    ['1e5', '15', 15],
  ])('word target typed as %j keeps %j and creates %d', (typed, digits, target) => {
    expect(digitsOnly(typed)).toBe(digits);
    expect(targetFromDigits(digits)).toBe(target);
  });

  it.each([
    ['Bo', 'BO'],
    ['Anna', 'AN'],
    ['  émile', 'ÉM'],
  ])('avatar of %j shows %j', (name, initials) => {
    expect(avatarInitials(name)).toBe(initials);
  });
});
