import { describe, expect, it } from 'vitest';

import { closeProjectTexts, scenePlace, targetFromText } from './inspectorTexts';

describe('the inspector’s texts', () => {
  it.each([
    ['90000', 90000],
    ['90,000', 90000],
    ['', 0],
    ['abc', 0],
    ['8o000', 8000],
  ])('reads the word target %j as %d', (text, target) => {
    expect(targetFromText(text)).toBe(target);
  });

  it.each([
    ['Part one', 'Arrival', false, 'Arrival'],
    ['Before', 'Arrival', true, 'Before · Arrival'],
    ['', 'Arrival', true, 'Arrival'],
  ])('places a scene in %j, %j (real parts: %s)', (part, chapter, real, place) => {
    expect(scenePlace(part, chapter, real)).toBe(place);
  });

  it.each([
    [true, 'book.novel', 'You have changes that are not in book.novel yet. Closing empties this project out of the app, so anything unsaved is lost.'],
    [true, undefined, 'You have changes that are not in a folder yet. Closing empties this project out of the app, so anything unsaved is lost.'],
    [false, 'book.novel', 'This project will be emptied out of the app. Your work stays in book.novel on disk, and you can open it again from there.'],
    [false, undefined, 'This project has no folder on disk, so this cannot be undone.'],
  ])('warns before closing (unsaved %s, folder %j)', (dirty, folder, text) => {
    const t = closeProjectTexts(dirty, folder);
    expect(t.before + t.folder + t.after).toBe(text);
  });
});
