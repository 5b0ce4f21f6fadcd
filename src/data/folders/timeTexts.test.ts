import { describe, expect, it } from 'vitest';

import { backupStampToLocal, relativeTime } from './timeTexts';

const NOW = Date.UTC(2025, 2, 2, 14, 3, 7, 250);
const SECOND = 1000;
const MINUTE = 60 * SECOND;

describe('relativeTime', () => {
  it.each([
    [0, 'just now'],
    [-5 * SECOND, 'just now'],
    [44 * SECOND, 'just now'],
    [45 * SECOND, '1 minute ago'],
    [89 * SECOND, '1 minute ago'],
    [90 * SECOND, '2 minutes ago'],
    [59 * MINUTE, '59 minutes ago'],
    [60 * MINUTE, '1 hour ago'],
    [89 * MINUTE, '1 hour ago'],
    [90 * MINUTE, '2 hours ago'],
    [23 * 60 * MINUTE, '23 hours ago'],
  ])('%i ms ago reads %j', (age, text) => {
    expect(relativeTime(NOW - age, NOW)).toBe(text);
  });

  it('gives a local date and time from a day on', () => {
    const time = NOW - 24 * 60 * MINUTE;
    expect(relativeTime(time, NOW)).toBe(new Date(time).toLocaleString());
  });
});

describe('backupStampToLocal', () => {
  it('reads the stamp of a backup name as local time', () => {
    expect(backupStampToLocal('2025-03-02T14-03-07-250Z')).toBe(new Date(NOW).toLocaleString());
    expect(backupStampToLocal('2025-03-02T14-03-07Z')).toBe(new Date(NOW - 250).toLocaleString());
  });

  it.each(['2025-03-02', '2025-03-02T14-03Z', '2025-13-40T14-03-07-250Z', 'copy of the book', 'T--'])(
    'shows %j as it stands',
    (stamp) => {
      expect(backupStampToLocal(stamp)).toBe(stamp);
    },
  );
});
