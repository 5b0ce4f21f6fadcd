import { describe, expect, it } from 'vitest';

import { picturesText } from './dialogs/MissingFolderDialog';
import { digitsOnly, targetFromDigits } from './dialogs/NewProjectDialog';
import { statusText } from './StatusLine';
import { avatarInitials } from '../ui/widgets/EntityAvatar';

const NOW = 1_700_000_000_000;

describe('the frame\'s words', () => {
  it.each<[string | undefined, boolean, number | undefined, string | undefined, string]>([
    [undefined, true, undefined, undefined, 'Not saved yet · unsaved'],
    ['/home/ann/Salt.novel', false, NOW - 5 * 60_000, undefined, 'Salt · saved 5 minutes ago'],
    ['/home/ann/Salt.novel', true, NOW - 5 * 60_000, undefined, 'Salt · unsaved'],
    ['/home/ann/Salt.novel', false, undefined, undefined, 'Salt'],
    // A folder that has gone is never "saved", whatever the store last knew.
    [undefined, true, undefined, '/home/ann/Salt.novel', 'Salt: folder missing · unsaved'],
    [undefined, false, NOW - 5 * 60_000, '/home/ann/Salt.novel', 'Salt: folder missing · unsaved'],
  ])('status line for %s, dirty %s, saved at %s, missing %s', (folder, dirty, savedAt, missing, text) => {
    expect(statusText(folder, dirty, savedAt, NOW, missing)).toBe(text);
  });

  it('counts stored pictures in the singular and plural', () => {
    expect(picturesText(1)).toContain('— 1 picture is stored in the app');
    expect(picturesText(2)).toContain('— 2 pictures are stored in the app');
    // Without copies in the app, the pictures are in the folder wherever it went; only deleting it loses them.
    expect(picturesText(0)).toMatch(/^Pictures are the exception: .*still in the folder if it was moved or renamed/);
    expect(picturesText(0)).not.toMatch(/are gone/);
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
