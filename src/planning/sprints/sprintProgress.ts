// How far a writing sprint has got: time gone and left, words written since
// the start, and the texts the strip and the end dialog show.

import type { Sprint } from '../../data/store/storeTypes';

export const SPRINT_PRESET_MINUTES: readonly number[] = [10, 15, 25, 45];
export const DEFAULT_PRESET = 25;
const MINUTE_MS = 60_000;

export interface SprintProgress {
  elapsedMs: number;
  remainingMs: number;
  /** 0..1; 1 for a sprint of no length. */
  timeFraction: number;
  /** May be negative when more was cut than written. */
  words: number;
  /** 0..1, or null without a goal. */
  goalFraction: number | null;
  goalMet: boolean;
  finished: boolean;
}

const clamp01 = (n: number): number => Math.min(1, Math.max(0, n));

export function computeSprintProgress(sprint: Sprint, now: number, totalWords: number): SprintProgress {
  const lengthMs = sprint.minutes * MINUTE_MS;
  const elapsedMs = Math.max(0, (sprint.endedAt ?? now) - sprint.startedAt);
  const remainingMs = Math.max(0, lengthMs - elapsedMs);
  const words = totalWords - sprint.startWords;
  const goal = sprint.goal ?? 0;
  return {
    elapsedMs,
    remainingMs,
    timeFraction: lengthMs > 0 ? clamp01(elapsedMs / lengthMs) : 1,
    words,
    goalFraction: goal > 0 ? clamp01(words / goal) : null,
    goalMet: goal > 0 && words >= goal,
    finished: sprint.endedAt !== undefined || remainingMs === 0,
  };
}

/** Minutes and two-digit seconds: 25:00, 0:07, 90:00. */
export function formatCountdown(ms: number): string {
  const seconds = Math.max(0, Math.round(ms / 1000));
  return `${String(Math.floor(seconds / 60))}:${String(seconds % 60).padStart(2, '0')}`;
}

const grouped = new Intl.NumberFormat();

export function wordsUnit(words: number): string {
  return Math.abs(words) === 1 ? 'word' : 'words';
}

/** "12 minutes · 320 of 500 words"; a sprint never sums up as 0 minutes. */
export function sprintSummary(progress: Pick<SprintProgress, 'elapsedMs' | 'words'>, goal: number | undefined): string {
  const minutes = Math.max(1, Math.round(progress.elapsedMs / MINUTE_MS));
  const words = grouped.format(progress.words);
  const written = goal !== undefined && goal > 0 ? `${words} of ${grouped.format(goal)}` : words;
  return `${grouped.format(minutes)} ${minutes === 1 ? 'minute' : 'minutes'} · ${written} ${wordsUnit(progress.words)}`;
}

/** The field's digits only, as typed. */
export function digitsOnly(text: string): string {
  return text.replace(/\D/g, '');
}

/** The chosen length: the custom field when filled in, else the preset; undefined when not valid. */
export function sprintLength(custom: string, preset: number): number | undefined {
  const minutes = custom.trim() === '' ? preset : Number(custom);
  return Number.isFinite(minutes) && minutes > 0 ? minutes : undefined;
}
