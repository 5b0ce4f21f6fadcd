import { describe, expect, it } from 'vitest';

import { generateNovel, novelDocx } from './novelFixture';
import { importManuscriptBytes } from './readManuscript';

const NOVEL = generateNovel(24, 3, 220);

describe('importing a whole novel', () => {
  it.each([
    ['Markdown', () => Promise.resolve(new TextEncoder().encode(NOVEL.markdown)), 'markdown'],
    ['Word', () => novelDocx(NOVEL), 'docx'],
  ] as const)('finds every chapter and every word of a %s novel', async (_name, bytes, format) => {
    const { imported, warnings } = await importManuscriptBytes(format, await bytes());
    expect(warnings).toEqual([]);
    expect([imported.title, imported.author]).toEqual(['The Long Harbour', 'Ann Lee']);
    const chapters = imported.parts.flatMap((p) => p.chapters);
    expect(chapters.map((c) => c.title)).toEqual(NOVEL.titles);
    expect(chapters.every((c) => c.scenes.length === 3)).toBe(true);
    expect(chapters.flatMap((c) => c.scenes).reduce((n, s) => n + s.wordCount, 0)).toBe(NOVEL.words);
    expect(imported.matter).toEqual([]);
  });
});
