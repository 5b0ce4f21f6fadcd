import { describe, expect, it } from 'vitest';

import type { Sprint } from '../../data/store/storeTypes';
import { computeSprintProgress, digitsOnly, formatCountdown, sprintLength, sprintSummary } from './sprintProgress';

const sprint = (patch: Partial<Sprint> = {}): Sprint => ({
  startedAt: 1_000_000, minutes: 10, goal: 500, startWords: 1000, endedAt: undefined, ...patch,
});

describe('formatCountdown', () => {
  it.each([
    [25 * 60_000, '25:00'],
    [7_000, '0:07'],
    [6_500, '0:07'],
    [6_499, '0:06'],
    [90 * 60_000, '90:00'],
    [0, '0:00'],
    [-5_000, '0:00'],
    [59_600, '1:00'],
  ])('%d ms reads %s', (ms, text) => {
    expect(formatCountdown(ms)).toBe(text);
  });
});

describe('sprintSummary', () => {
  it.each([
    ['stopped after 20 seconds', 20_000, 12, undefined, '1 minute · 12 words'],
    ['minus one word', 5 * 60_000, -1, undefined, '5 minutes · -1 word'],
    ['one word', 60_000, 1, undefined, '1 minute · 1 word'],
    ['with a goal', 10 * 60_000, 320, 500, '10 minutes · 320 of 500 words'],
    ['grouped digits', 90 * 60_000, 1234, 2000, '90 minutes · 1,234 of 2,000 words'],
    ['a goal of 0 is none', 150_000, 0, 0, '3 minutes · 0 words'],
  ])('%s', (_name, elapsedMs, words, goal, text) => {
    expect(sprintSummary({ elapsedMs, words }, goal)).toBe(text);
  });
});

describe('computeSprintProgress', () => {
  it('counts time to the end once ended, and words from the start total', () => {
    const p = computeSprintProgress(sprint({ endedAt: 1_000_000 + 120_000 }), 9_999_999, 1320);
    expect(p).toEqual({
      elapsedMs: 120_000, remainingMs: 480_000, timeFraction: 0.2, words: 320, goalFraction: 0.64, goalMet: false, finished: true,
    });
  });

  it.each([
    ['running', 1_000_000 + 30_000, 900, { remainingMs: 570_000, finished: false, goalFraction: 0, goalMet: false, words: -100 }],
    ['time up', 1_000_000 + 600_000, 1600, { remainingMs: 0, finished: true, goalFraction: 1, goalMet: true, timeFraction: 1 }],
    ['a clock before the start', 999_000, 1000, { elapsedMs: 0, timeFraction: 0 }],
  ])('%s', (_name, now, total, expected) => {
    expect(computeSprintProgress(sprint(), now, total)).toMatchObject(expected);
  });

  it('has no goal fraction without a goal', () => {
    expect(computeSprintProgress(sprint({ goal: undefined }), 1_000_000, 2000)).toMatchObject({ goalFraction: null, goalMet: false });
  });
});

describe('the start dialog fields', () => {
  it.each([
    ['', 25, 25],
    ['15', 25, 15],
    ['0', 25, undefined],
    ['000', 10, undefined],
  ])('custom %j with preset %d gives %s', (custom, preset, expected) => {
    expect(sprintLength(custom, preset)).toBe(expected);
  });

  it('keeps only digits as typed', () => {
    expect(digitsOnly('1a5')).toBe('15');
    expect(digitsOnly('-2.5 ')).toBe('25');
  });
});
