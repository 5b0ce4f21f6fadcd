import { describe, expect, it } from 'vitest';

import { newWordHistory } from '../../data/operations/wordHistory';
import { chartBars } from './chartGeometry';
import { chartDateLabel, progressRows } from './progressRows';

describe('chartBars', () => {
  it.each([
    [30, 7.5],
    [12, 23.25],
    [1, 312],
    [200, 2],
  ])('%d rows are %d units wide and start a gap of 3 apart', (n, width) => {
    const bars = chartBars(Array.from({ length: n }, () => 0));
    expect(bars[0]?.width).toBe(width);
    if (n > 1) expect(bars[1]?.x).toBe(width + 3);
  });

  it('stands words on the baseline, hangs cuts below it, and keeps quiet days as stubs', () => {
    expect(chartBars([400, -200, 0, 1])).toEqual([
      { x: 0, y: 0, width: 75.75, height: 84, tone: 'up' },
      { x: 78.75, y: 84, width: 75.75, height: 15, tone: 'down' },
      { x: 157.5, y: 82, width: 75.75, height: 2, tone: 'zero' },
      { x: 236.25, y: 82, width: 75.75, height: 2, tone: 'up' },
    ]);
  });

  it('scales a day of cuts alone to the full depth', () => {
    expect(chartBars([-120, 0])[0]).toMatchObject({ y: 84, height: 30, tone: 'down' });
    expect(chartBars([])).toEqual([]);
  });
});

describe('progressRows', () => {
  const today = new Date(2026, 2, 30, 15, 0);

  it('gives 30 days ending today, counting a recorded day from the last total before the range', () => {
    const history = { baseline: 100, days: { '2026-02-01': 900, '2026-03-05': 1200, '2026-03-06': 1080 } };
    const rows = progressRows(history, 'days', today);
    expect(rows).toHaveLength(30);
    expect(rows[0]?.date).toBe('2026-03-01');
    expect(rows.at(-1)?.date).toBe('2026-03-30');
    expect(rows.filter((r) => r.words !== 0)).toEqual([{ date: '2026-03-05', words: 300 }, { date: '2026-03-06', words: -120 }]);
  });

  it('steps by calendar days across the spring clock change', () => {
    const zone = process.env.TZ;
    process.env.TZ = 'Europe/London';
    try {
      const rows = progressRows(newWordHistory(0), 'days', new Date(2026, 2, 30, 0, 30));
      expect(new Set(rows.map((r) => r.date)).size).toBe(30);
      expect(rows.slice(-3).map((r) => r.date)).toEqual(['2026-03-28', '2026-03-29', '2026-03-30']);
    } finally {
      if (zone === undefined) delete process.env.TZ;
      else process.env.TZ = zone;
    }
  });

  it('gives exactly 12 months, the current one last and counted up to today', () => {
    const history = { baseline: 0, days: { '2025-03-31': 50, '2025-04-02': 80, '2026-03-30': 200 } };
    const rows = progressRows(history, 'months', today);
    expect(rows.map((r) => r.date)).toEqual([
      '2025-04', '2025-05', '2025-06', '2025-07', '2025-08', '2025-09', '2025-10', '2025-11', '2025-12', '2026-01', '2026-02', '2026-03',
    ]);
    expect(rows[0]?.words).toBe(30);
    expect(rows.at(-1)?.words).toBe(120);
  });
});

describe('chartDateLabel', () => {
  it.each([
    ['2026-03-02', `2 ${new Date(2026, 2, 1).toLocaleDateString(undefined, { month: 'short' })}`],
    ['2026-11', `${new Date(2026, 10, 1).toLocaleDateString(undefined, { month: 'short' })} 26`],
    ['2005-01', `${new Date(2005, 0, 1).toLocaleDateString(undefined, { month: 'short' })} 05`],
  ])('%s', (key, label) => {
    expect(chartDateLabel(key)).toBe(label);
  });
});
