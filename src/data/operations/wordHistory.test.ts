import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import type { WordHistory } from '../records/records';
import { dailyWords, dateKey, monthlyWords, newWordHistory, recordWordTotal, wordHistorySummary } from './wordHistory';

// A zone with a clock change (26 October 2025 lasts 25 hours), so day stepping is tested across it.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/London';
});
afterAll(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
});

const day = (y: number, m: number, d: number, h = 12): Date => new Date(y, m - 1, d, h);

describe('dateKey', () => {
  it('uses the local calendar day, whatever the hour', () => {
    expect(dateKey(day(2025, 3, 9, 0))).toBe('2025-03-09');
    expect(dateKey(day(2025, 3, 9, 23))).toBe('2025-03-09');
    expect(dateKey(day(987, 12, 31))).toBe('0987-12-31');
  });
});

describe('recordWordTotal', () => {
  it('sets the day and gives nothing when the total is unchanged', () => {
    const history = newWordHistory(500);
    const first = recordWordTotal(history, '2025-01-01', 600);
    expect(first).toEqual({ baseline: 500, days: { '2025-01-01': 600 } });
    expect(history.days).toEqual({});
    expect(recordWordTotal(first ?? history, '2025-01-01', 600)).toBeUndefined();
    expect(recordWordTotal(first ?? history, '2025-01-01', 550)?.days).toEqual({ '2025-01-01': 550 });
  });
});

describe('dailyWords', () => {
  const history: WordHistory = { baseline: 1000, days: { '2025-01-01': 1200, '2025-01-03': 1100 } };

  it('gives words per day against the previous recorded day, including negative days', () => {
    expect(dailyWords(history, day(2025, 1, 1), day(2025, 1, 3))).toEqual([
      { date: '2025-01-01', words: 200 },
      { date: '2025-01-02', words: 0 },
      { date: '2025-01-03', words: -100 },
    ]);
  });

  it('counts from recorded days before the range, not from the baseline', () => {
    expect(dailyWords(history, day(2025, 1, 2, 23), day(2025, 1, 4, 0))).toEqual([
      { date: '2025-01-02', words: 0 },
      { date: '2025-01-03', words: -100 },
      { date: '2025-01-04', words: 0 },
    ]);
  });

  it('steps by calendar day across month ends and clock changes', () => {
    const rows = dailyWords({ baseline: 0, days: { '2025-10-31': 10, '2025-11-01': 25 } }, day(2025, 10, 25, 0), day(2025, 11, 1, 23));
    expect(rows.map((r) => `${r.date}:${String(r.words)}`)).toEqual([
      '2025-10-25:0',
      '2025-10-26:0',
      '2025-10-27:0',
      '2025-10-28:0',
      '2025-10-29:0',
      '2025-10-30:0',
      '2025-10-31:10',
      '2025-11-01:15',
    ]);
    expect(dailyWords(history, day(2024, 1, 1), day(2024, 12, 31))).toHaveLength(366);
  });

  it('gives nothing for a start after the end or an invalid date, and skips malformed days', () => {
    expect(dailyWords(history, day(2025, 1, 3), day(2025, 1, 1))).toEqual([]);
    expect(dailyWords(history, new Date(Number.NaN), day(2025, 1, 1))).toEqual([]);
    const odd = { baseline: 10, days: { junk: 99, '2025-01-01': 20 } };
    expect(dailyWords(odd, day(2025, 1, 1), day(2025, 1, 1))).toEqual([{ date: '2025-01-01', words: 10 }]);
  });
});

describe('monthly and summary figures', () => {
  it('sums by month in order of appearance', () => {
    const rows = [
      { date: '2025-01-30', words: 5 },
      { date: '2025-02-01', words: 7 },
      { date: '2025-01-31', words: -2 },
    ];
    expect(monthlyWords(rows)).toEqual([
      { date: '2025-01', words: 3 },
      { date: '2025-02', words: 7 },
    ]);
  });

  it.each([
    [[0, 300, -50], { total: 250, daysWritten: 2, averagePerWritingDay: 125, best: 300 }],
    [[0, 0], { total: 0, daysWritten: 0, averagePerWritingDay: 0, best: undefined }],
    [[-10, -20], { total: -30, daysWritten: 2, averagePerWritingDay: -15, best: undefined }],
    [[100, 100, 1], { total: 201, daysWritten: 3, averagePerWritingDay: 67, best: 100 }],
  ])('summarises %j', (words, expected) => {
    const rows = words.map((w, i) => ({ date: `2025-01-0${String(i + 1)}`, words: w }));
    const summary = wordHistorySummary(rows);
    expect({ ...summary, best: summary.best?.words }).toEqual(expected);
    if (summary.best) expect(summary.best).toBe(rows[words.indexOf(summary.best.words)]);
  });
});
