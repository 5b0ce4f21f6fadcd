import { describe, expect, it } from 'vitest';

import { fileAgeAmount, frameOpenConfirmText, settingsOpenConfirmText } from './openConfirmTexts';

const MINUTE = 60_000;

describe('the question before a project file is opened', () => {
  it.each([
    [59.5 * MINUTE, '60 minutes'],
    [61 * MINUTE, '1 hour'],
    [179 * MINUTE, '2 hours'],
  ])('gives an age of %d ms as %s', (age, amount) => {
    expect(fileAgeAmount(age)).toBe(amount);
  });

  it('warns of an older file only beyond two minutes', () => {
    expect(frameOpenConfirmText('Salt', 2 * MINUTE, true).body).toBe('"Salt" is already open. Loading this file will replace it.');
    expect(frameOpenConfirmText('Salt', 90 * MINUTE, true).body).toBe(
      '"Salt" is already open. Loading this file will replace it.\n\nWarning: this file is older than the copy in the app by about 1 hour.',
    );
    expect(frameOpenConfirmText('Salt', 0, false)).toEqual({
      title: 'Open this project?',
      body: '"Salt" will be added to your projects. Nothing currently open is affected.',
    });
  });

  it.each([
    [MINUTE, ''],
    [90 * MINUTE, '\n\nWarning: this file is about 90 minutes older than the copy in the app.'],
    [180 * MINUTE, '\n\nWarning: this file is about 180 minutes older than the copy in the app.'],
  ])('in the Settings tab always counts minutes (%d ms)', (age, warning) => {
    expect(settingsOpenConfirmText('Salt', age, true)).toEqual({
      title: 'Replace this project?',
      body: `"Salt" is already open. Loading this file will replace it.${warning}`,
    });
  });
});
