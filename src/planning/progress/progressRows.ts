// The rows of the progress chart: the last 30 days, or the last 12 months,
// and how a day or month key reads under the chart.

import type { WordHistory } from '../../data/records/records';
import { dailyWords, monthlyWords, type DayWords } from '../../data/operations/wordHistory';

export type ProgressRange = 'days' | 'months';

/** A date `days` calendar days before the given day; never a 24-hour step, so clock changes cannot skip a day. */
function daysBefore(day: Date, days: number): Date {
  return new Date(day.getFullYear(), day.getMonth(), day.getDate() - days);
}

export function progressRows(history: WordHistory, range: ProgressRange, today: Date): DayWords[] {
  if (range === 'days') return dailyWords(history, daysBefore(today, 29), today);
  return monthlyWords(dailyWords(history, daysBefore(today, 365), today)).slice(-12);
}

function shortMonth(year: number, month: number): string {
  return new Date(year, month - 1, 1).toLocaleDateString(undefined, { month: 'short' });
}

/** "3 Mar" for a day key, "Mar 26" for a month key. */
export function chartDateLabel(key: string): string {
  const [year = 0, month = 1, day] = key.split('-').map(Number);
  if (day === undefined) return `${shortMonth(year, month)} ${String(year % 100).padStart(2, '0')}`;
  return `${String(day)} ${shortMonth(year, month)}`;
}
