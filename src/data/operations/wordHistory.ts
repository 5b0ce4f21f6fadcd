// Word history: the manuscript total recorded once per local day, and the
// daily, monthly and summary figures drawn from it.
//
// Days are local calendar dates keyed YYYY-MM-DD, so the figures follow the
// author's own midnight. Keys of that form sort in date order as text. The
// words of a day may be negative, when the author cut more than they wrote.

import type { WordHistory } from '../records/records';

export interface DayWords {
  /** A day key YYYY-MM-DD, or a month key YYYY-MM. */
  date: string;
  words: number;
}

export interface WordSummary {
  total: number;
  daysWritten: number;
  averagePerWritingDay: number;
  best: DayWords | undefined;
}

const DAY_KEY = /^\d{4}-\d{2}-\d{2}$/;

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

export function dateKey(date: Date): string {
  return `${String(date.getFullYear()).padStart(4, '0')}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

export function newWordHistory(baseline: number): WordHistory {
  return { baseline, days: {} };
}

/** A new history with the day's total set, or undefined when it already holds it. */
export function recordWordTotal(history: WordHistory, day: string, total: number): WordHistory | undefined {
  if (history.days[day] === total) return undefined;
  return { baseline: history.baseline, days: { ...history.days, [day]: total } };
}

/** Recorded days in date order; keys or totals that are not well formed are skipped. */
function recordedDays(history: WordHistory): [string, number][] {
  return Object.entries(history.days)
    .filter(([key, total]) => DAY_KEY.test(key) && Number.isFinite(total))
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
}

/**
 * One row per local day from the day of `from` to the day of `to`, both
 * included. A recorded day's words are its total minus the latest recorded
 * total before it (or the baseline); a day without a record wrote 0. A start
 * after the end gives no rows.
 */
export function dailyWords(history: WordHistory, from: Date, to: Date): DayWords[] {
  if (Number.isNaN(from.getTime()) || Number.isNaN(to.getTime())) return [];
  const days = recordedDays(history);
  const firstKey = dateKey(from);
  const lastKey = dateKey(to);
  if (firstKey > lastKey) return [];

  let previous = history.baseline;
  let next = 0;
  for (; next < days.length && (days[next] as [string, number])[0] < firstKey; next += 1) {
    previous = (days[next] as [string, number])[1];
  }

  const rows: DayWords[] = [];
  // Stepping by calendar date (not by 24 hours) keeps daylight-saving days whole.
  for (let d = new Date(from.getFullYear(), from.getMonth(), from.getDate()); ; ) {
    const key = dateKey(d);
    if (key > lastKey) break;
    const record = days[next];
    if (record !== undefined && record[0] === key) {
      rows.push({ date: key, words: record[1] - previous });
      previous = record[1];
      next += 1;
    } else {
      rows.push({ date: key, words: 0 });
    }
    d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1);
  }
  return rows;
}

/** Rows summed by month, in the order the months first appear. */
export function monthlyWords(rows: readonly DayWords[]): DayWords[] {
  const months = new Map<string, number>();
  for (const row of rows) {
    const month = row.date.slice(0, 7);
    months.set(month, (months.get(month) ?? 0) + row.words);
  }
  return [...months].map(([date, words]) => ({ date, words }));
}

export function wordHistorySummary(rows: readonly DayWords[]): WordSummary {
  let total = 0;
  let daysWritten = 0;
  let best: DayWords | undefined;
  for (const row of rows) {
    total += row.words;
    if (row.words !== 0) daysWritten += 1;
    if (row.words > 0 && (best === undefined || row.words > best.words)) best = row;
  }
  return {
    total,
    daysWritten,
    averagePerWritingDay: daysWritten === 0 ? 0 : Math.round(total / daysWritten),
    best,
  };
}
