import { describe, expect, it } from 'vitest';

import { createRepeatFilter } from './repeatFilter';
import { describeThrown, redactQuotedText, truncateWithCount } from './describeThrown';

const sentence30 = 'She left the lamp on all night'; // 30 characters, with spaces
const path40 = '/home/ann/Books/The-salt-road.novel/imgs'; // 40, no spaces

describe('redactQuotedText', () => {
  it.each([
    ['a 30-character sentence in double quotes', `Cannot parse "${sentence30}" here`, 'Cannot parse "[30 characters removed]" here'],
    ['a 40-character path', `Missing "${path40}"`, `Missing "${path40}"`],
    ['a 250-character word', `Bad "${'x'.repeat(250)}"`, 'Bad "[250 characters removed]"'],
    ['a 23-character stretch with spaces', '"a b c d e f g h i j k l"', '"a b c d e f g h i j k l"'],
    ['straight single quotes, so apostrophes too', `it's the keeper's own lamp, lit at night, it's`, `it's the keeper"[28 characters removed]"s`],
    ['curly double quotes over a line feed', `\u201C${sentence30}\nand more\u201D`, '"[39 characters removed]"'],
    ['curly single quotes', `\u2018${sentence30}\u2019`, '"[30 characters removed]"'],
  ])('%s', (_name, text, expected) => {
    expect(redactQuotedText(text)).toBe(expected);
  });
});

describe('truncateWithCount', () => {
  it.each([
    ['abc', 3, 'abc'],
    ['abcdef', 4, 'abcd… [2 more]'],
    ['', 0, ''],
  ])('cuts %j at %d', (text, limit, expected) => {
    expect(truncateWithCount(text, limit)).toBe(expected);
  });
});

describe('describeThrown', () => {
  it('names an error and cuts its message at 512', () => {
    const error = new TypeError('y'.repeat(600));
    const { message, stack } = describeThrown(error);
    expect(message).toBe(`TypeError: ${'y'.repeat(501)}… [99 more]`);
    expect(stack).toContain('TypeError');
  });

  it('cuts a long stack at 4000 and gives none without one', () => {
    const error = new Error('x');
    error.stack = 's'.repeat(4100);
    expect(describeThrown(error).stack).toBe(`${'s'.repeat(4000)}… [100 more]`);
    delete (error as { stack?: string }).stack;
    expect(describeThrown(error)).toEqual({ message: 'Error: x', stack: null });
  });

  it.each([
    ['a string', 'y'.repeat(600), `${'y'.repeat(512)}… [88 more]`],
    ['null', null, 'Thrown value was null'],
    ['undefined', undefined, 'Thrown value was undefined'],
    ['a plain object', { code: 1 }, 'Thrown value was a Object, not an Error'],
    ['a number', 42, 'Thrown value was a Number, not an Error'],
    ['an object without a prototype', Object.create(null) as object, 'Thrown value was a object, not an Error'],
  ])('describes %s', (_name, value, message) => {
    expect(describeThrown(value)).toEqual({ message, stack: null });
  });
});

describe('createRepeatFilter', () => {
  it('accepts each line once and counts the repeats', () => {
    const filter = createRepeatFilter(50);
    const answers = Array.from({ length: 10 }, () => filter.accept('[uncaught] Error: boom'));
    expect(answers.filter(Boolean)).toHaveLength(1);
    expect(filter.countOf('[uncaught] Error: boom')).toBe(10);
    expect(filter.suppressed()).toBe(9);
    expect(filter.countOf('never seen')).toBe(0);
  });

  it('refuses and does not record the 51st distinct line', () => {
    const filter = createRepeatFilter(50);
    for (let i = 0; i < 50; i += 1) expect(filter.accept(`line ${String(i)}`)).toBe(true);
    expect(filter.accept('line 50')).toBe(false);
    expect(filter.countOf('line 50')).toBe(0);
    expect(filter.suppressed()).toBe(1);
  });
});
