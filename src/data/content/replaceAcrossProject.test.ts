import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { buildSearchRegExp } from './buildSearchRegExp';
import { appDb } from '../records/db';
import { insertMatter, updateMatter } from '../operations/matterPages';
import { parseDoc } from './parseDoc';
import { docPlainText } from './plainText';
import { replaceAcrossProject, replaceOneMatch, type ReplaceScope } from './replaceAcrossProject';
import type { ReplaceOptions } from './replacePlan';
import { updateScene } from '../operations/scenes';
import { BOOK_ID, bold, freshDatabase, seedBook, storedDoc, text } from '../records/testSupport';

const ALL: ReplaceOptions = { prose: true, titles: true, synopses: true };
const PROSE: ReplaceOptions = { prose: true, titles: false, synopses: false };
const TITLES: ReplaceOptions = { prose: false, titles: true, synopses: false };

function find(query: string, wholeWord = true, caseSensitive = false): RegExp {
  const re = buildSearchRegExp(query, { wholeWord, caseSensitive });
  if (!re) throw new Error('blank query');
  return re;
}

async function plain(sceneId: string): Promise<string> {
  return docPlainText(parseDoc((await appDb.scenes.get(sceneId))?.content ?? ''));
}

let pageId = '';
beforeEach(async () => {
  await freshDatabase();
  await seedBook({ P: { C1: ['S1', 'S2'] }, Q: { C2: ['S3'] } });
  await seedBook({ X: { Y: ['Z'] } }, 'other');
  await updateScene('S1', { title: 'Cat nap', content: storedDoc('The cat sat.', 'Cats and a concat cat'), synopsis: 'cat' });
  await updateScene('S2', { content: 'legacy text with a cat' });
  await updateScene('S3', { content: storedDoc([text('CAT', bold), text(' cat')]) });
  await updateScene('Z', { content: storedDoc('cat of another book') });
  await appDb.chapters.update('C1', { title: 'Cat and cat' });
  await appDb.parts.update('Q', { title: 'cat country' });
  pageId = await insertMatter(BOOK_ID, 'front', 'Dedication');
  await updateMatter(pageId, { content: storedDoc('For my cat') });
});

afterEach(() => {
  vi.useRealTimers();
});

describe('replaceAcrossProject', () => {
  it('replaces whole words in every field of the project and counts places and occurrences', async () => {
    const untouched = await appDb.scenes.get('S2');
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(50_000);
    const result = await replaceAcrossProject(BOOK_ID, find('cat'), 'dog', ALL);
    // S1: 2 in the text, 1 title, 1 synopsis; S3: 2; the page 1; chapter C1 1; part Q 1.
    expect(result).toEqual({ places: 5, occurrences: 9 });
    expect(await plain('S1')).toBe('The dog sat.\nCats and a concat dog\n');
    expect(await appDb.scenes.get('S1')).toMatchObject({ title: 'dog nap', synopsis: 'dog', wordCount: 8, updatedAt: 50_000 });
    expect(await plain('S3')).toBe('dog dog\n');
    expect(await appDb.scenes.get('S2')).toEqual(untouched);
    expect((await appDb.chapters.get('C1'))?.title).toBe('dog and dog');
    expect((await appDb.parts.get('Q'))?.title).toBe('dog country');
    expect((await appDb.matter.get(pageId))?.content).toBe(storedDoc('For my dog'));
    expect(await appDb.scenes.get('Z')).toMatchObject({ content: storedDoc('cat of another book') });
  });

  it.each<[string, RegExp, string, ReplaceOptions, string]>([
    ['case sensitive', find('cat', true, true), 'dog', PROSE, 'The dog sat.\nCats and a concat dog\n'],
    ['not whole word', find('cat', false), 'dog', PROSE, 'The dog sat.\ndogs and a condog dog\n'],
    ['with $& literally', find('cat'), '$&', PROSE, 'The $& sat.\nCats and a concat $&\n'],
    ['with $$ literally', find('cat'), '$$', PROSE, 'The $$ sat.\nCats and a concat $$\n'],
  ])('replaces %s', async (_, expression, replacement, options, expected) => {
    await replaceAcrossProject(BOOK_ID, expression, replacement, options);
    expect(await plain('S1')).toBe(expected);
  });

  it('in titles only, counts a title with two matches as one occurrence and one place', async () => {
    const scope: ReplaceScope = { scenes: new Set(), matter: new Set(), chapters: new Set(['C1']), parts: new Set() };
    expect(await replaceAcrossProject(BOOK_ID, find('cat'), 'dog', TITLES, scope)).toEqual({ places: 1, occurrences: 1 });
    expect((await appDb.chapters.get('C1'))?.title).toBe('dog and dog');
    expect((await appDb.parts.get('Q'))?.title).toBe('cat country');
    expect(await plain('S1')).toContain('The cat sat.');
  });

  it('touches only scoped records that belong to the project', async () => {
    const scope: ReplaceScope = {
      scenes: new Set(['S3', 'Z', 'missing']),
      matter: new Set(),
      chapters: new Set(),
      parts: new Set(),
    };
    expect(await replaceAcrossProject(BOOK_ID, find('cat'), 'dog', ALL, scope)).toEqual({ places: 1, occurrences: 2 });
    expect(await plain('S1')).toContain('cat');
    expect(await appDb.scenes.get('Z')).toMatchObject({ content: storedDoc('cat of another book') });
  });

  it('changes nothing when the only match is in older plain text', async () => {
    const before = await appDb.scenes.get('S2');
    const scope: ReplaceScope = { scenes: new Set(['S2']), matter: new Set(), chapters: new Set(), parts: new Set() };
    expect(await replaceAcrossProject(BOOK_ID, find('legacy'), 'old', ALL, scope)).toEqual({ places: 0, occurrences: 0 });
    expect(await appDb.scenes.get('S2')).toEqual(before);
  });

  it('replaces every match even beyond the 10,000 counted', async () => {
    await updateScene('S1', { content: storedDoc('x '.repeat(10500)) });
    const scope: ReplaceScope = { scenes: new Set(['S1']), matter: new Set(), chapters: new Set(), parts: new Set() };
    expect(await replaceAcrossProject(BOOK_ID, find('x'), 'y', PROSE, scope)).toEqual({ places: 1, occurrences: 10000 });
    expect(await plain('S1')).not.toContain('x');
  });
});

describe('replaceOneMatch', () => {
  it('replaces the n-th match of a scene, numbered node by node, and recounts its words', async () => {
    expect(await replaceOneMatch('S1', find('cat'), 'big dog', 1)).toBe(true);
    expect(await plain('S1')).toBe('The cat sat.\nCats and a concat big dog\n');
    expect((await appDb.scenes.get('S1'))?.wordCount).toBe(9);
  });

  it('replaces in a matter page', async () => {
    expect(await replaceOneMatch(pageId, find('cat'), 'dog', 0)).toBe(true);
    expect((await appDb.matter.get(pageId))?.content).toBe(storedDoc('For my dog'));
  });

  it.each([
    ['a match past the last', 'S1', 2],
    ['older plain text', 'S2', 0],
    ['an unknown document', 'nothing', 0],
  ])('answers false for %s', async (_, id, n) => {
    expect(await replaceOneMatch(id, find('cat'), 'dog', n)).toBe(false);
  });
});
