// Every kind of EPUB the writer makes, checked by the real epubcheck
// (Debian's package, installed by scripts/setup.sh).

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';

import { bookTheme } from './bookThemes';
import { buildDocument } from './buildDocument';
import { DEFAULT_BOOK_CONTENT } from './bookContent';
import { compileSettingsFor } from './compileSettings';
import { buildEpub, type EpubCover, type EpubPicture } from './epub';
import { DEFAULT_LOOK, type Look } from './look';
import { fixtureBook } from './testFixtures';
import { TINY_PNG } from './testPictures';
import { bookFontFiles } from '../../tools/bookFonts';

const JAR = '/usr/share/java/epubcheck.jar';
const present = existsSync(JAR) && existsSync('/usr/bin/java');
if (!present) console.warn(`Skipping the epubcheck tests: ${JAR} or java is missing (run scripts/setup.sh).`);

const work = mkdtempSync(join(tmpdir(), 'quillmere-epub-test-'));
afterAll(() => { rmSync(work, { recursive: true, force: true }); });

const allFonts = new Map(
  bookFontFiles()
    .filter((f) => f.name.endsWith('.woff2'))
    .map((f) => [f.name, new Uint8Array(readFileSync(f.path))]),
);

interface Message { severity: string; message: string; locations?: { path: string; line: number }[] }

function epubcheck(name: string, bytes: Uint8Array): Message[] {
  const file = join(work, `${name}.epub`);
  const report = join(work, `${name}.json`);
  writeFileSync(file, bytes);
  try {
    execFileSync('java', ['-jar', JAR, file, '--json', report], { stdio: 'pipe', timeout: 110_000 });
  } catch {
    // A non-zero exit means errors were found; the report says which.
  }
  const json = JSON.parse(readFileSync(report, 'utf8')) as { checker: { nError: number; nFatal: number }; messages: Message[] };
  const problems = json.messages.filter((m) => m.severity === 'ERROR' || m.severity === 'FATAL');
  expect(json.checker.nError + json.checker.nFatal).toBe(problems.length);
  return problems;
}

const cover: EpubCover = { name: 'cover-art.png', data: TINY_PNG, mime: 'image/png' };
const pictures = new Map<string, EpubPicture>([
  ['map.png', { data: TINY_PNG, mime: 'image/png' }],
  // Re-encoded from WebP before it reaches the writer: packed as photo.png.
  ['photo.webp', { data: TINY_PNG, mime: 'image/png' }],
]);

const cases: [string, Parameters<typeof fixtureBook>[0], Look, EpubCover | undefined, ReadonlyMap<string, Uint8Array>][] = [
  ['a plain book without cover or fonts', {}, DEFAULT_LOOK, undefined, new Map()],
  ['a book with parts, a cover, pictures and every font', { parts: true, pictures: true }, bookTheme('fantasy').style, cover, allFonts],
  ['an untitled book by nobody, with some fonts missing', { title: '', author: '', pictures: true }, bookTheme('literary').style, cover, new Map([...allFonts].slice(0, 3))],
  ['a book whose scene breaks are rules and headings plain', { parts: true }, { ...bookTheme('thriller').style, smartPunctuation: false }, undefined, allFonts],
];

describe.skipIf(!present)('the EPUB in epubcheck', () => {
  it.each(cases)('passes with no errors: %s', { timeout: 120_000 }, async (name, options, look, withCover, fonts) => {
    const { manuscript, matter } = fixtureBook(options);
    const document = buildDocument(manuscript, compileSettingsFor(DEFAULT_BOOK_CONTENT, 'ebook'), matter);
    const bytes = await buildEpub(document, look, fonts, withCover, pictures);
    expect(epubcheck(name.replace(/\W+/g, '-'), bytes)).toEqual([]);
  });
});
