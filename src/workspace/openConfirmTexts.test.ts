import { describe, expect, it } from 'vitest';

import { backupOpenConfirmText, fileAgeAmount, frameOpenConfirmText, settingsOpenConfirmText } from './openConfirmTexts';

const MINUTE = 60_000;
const SALT = { title: 'Salt', open: true, unsaved: false };
const UNSAVED = '\n\nWarning: the copy in the app has changes that are not in this file. Loading the file will lose them.';

describe('the question before a project file is opened', () => {
  it.each([
    [59.5 * MINUTE, '60 minutes'],
    [61 * MINUTE, '1 hour'],
    [179 * MINUTE, '2 hours'],
  ])('gives an age of %d ms as %s', (age, amount) => {
    expect(fileAgeAmount(age)).toBe(amount);
  });

  it('warns of an older file only beyond two minutes', () => {
    expect(frameOpenConfirmText('Salt', 2 * MINUTE, SALT).body).toBe('"Salt" is already open. Loading this file will replace it.');
    expect(frameOpenConfirmText('Salt', 90 * MINUTE, SALT).body).toBe(
      '"Salt" is already open. Loading this file will replace it.\n\nWarning: this file is older than the copy in the app by about 1 hour.',
    );
    expect(frameOpenConfirmText('Salt', 0, undefined)).toEqual({
      title: 'Open this project?',
      body: '"Salt" will be added to your projects. Nothing currently open is affected.',
    });
  });

  it.each([
    [MINUTE, ''],
    [90 * MINUTE, '\n\nWarning: this file is about 90 minutes older than the copy in the app.'],
    [180 * MINUTE, '\n\nWarning: this file is about 180 minutes older than the copy in the app.'],
  ])('in the Settings tab always counts minutes (%d ms)', (age, warning) => {
    expect(settingsOpenConfirmText('Salt', age, SALT)).toEqual({
      title: 'Replace this project?',
      body: `"Salt" is already open. Loading this file will replace it.${warning}`,
    });
  });

  it.each([
    ['2025-03-02T02:07:50.000Z', new Date(Date.UTC(2025, 2, 2, 2, 7, 50)).toLocaleString()],
    ['not a time', 'not a time'],
  ])('names the save a backup holds (%s) before the question', (savedAt, shown) => {
    expect(backupOpenConfirmText('Salt', savedAt, MINUTE, SALT)).toEqual({
      title: 'Replace this project?',
      body: `This backup holds the book as it was saved at ${shown}.\n\n"Salt" is already open. Loading this file will replace it.`,
    });
  });

  // The file may carry another title, and the project it replaces need not be the open one.
  it.each([
    ['the open project, no unsaved changes', { title: 'Salt', open: true, unsaved: false }, 0, '"Salt" is already open. Loading this file will replace it.'],
    ['another stored project', { title: 'Salt', open: false, unsaved: false }, 0, '"Salt" is already in your projects. Loading this file will replace it.'],
    ['unsaved changes, file newer', { title: 'Salt', open: true, unsaved: true }, -5 * MINUTE, `"Salt" is already open. Loading this file will replace it.${UNSAVED}`],
    ['unsaved changes, file a minute older', { title: 'Salt', open: false, unsaved: true }, MINUTE, `"Salt" is already in your projects. Loading this file will replace it.${UNSAVED}`],
    [
      'unsaved changes, file hours older',
      { title: 'Salt', open: true, unsaved: true },
      150 * MINUTE,
      `"Salt" is already open. Loading this file will replace it.${UNSAVED}\n\nWarning: this file is older than the copy in the app by about 2 hours.`,
    ],
  ])('names the stored project and what would be lost: %s', (_, stored, age, body) => {
    expect(frameOpenConfirmText('NullField', age, stored)).toEqual({ title: 'Replace this project?', body });
    expect(settingsOpenConfirmText('NullField', age, stored).body.startsWith(body.split('\n\nWarning: this file')[0] ?? '')).toBe(true);
  });
});
