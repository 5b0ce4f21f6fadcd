// Test support: every kind of EPUB the writer makes, for the checkers that
// read the real files (epubcheck, Ace).

import { readFileSync } from 'node:fs';

import { bookTheme } from './bookThemes';
import { buildDocument } from './buildDocument';
import { DEFAULT_BOOK_CONTENT } from '../data/design/bookContent';
import { compileSettingsFor } from '../data/design/compileSettings';
import { buildEpub, type EpubCover, type EpubPicture } from './epub';
import { DEFAULT_LOOK, type Look } from '../data/design/look';
import { fixtureBook } from './testFixtures';
import { TINY_PNG } from './testPictures';
import { bookFontFiles } from '../../tools/bookFonts';

const allFonts = new Map(
  bookFontFiles()
    .filter((f) => f.name.endsWith('.woff2'))
    .map((f) => [f.name, new Uint8Array(readFileSync(f.path))]),
);

const cover: EpubCover = { name: 'cover-art.png', data: TINY_PNG, mime: 'image/png' };
const pictures = new Map<string, EpubPicture>([
  ['map.png', { data: TINY_PNG, mime: 'image/png' }],
  // Re-encoded from WebP before it reaches the writer: packed as photo.png.
  ['photo.webp', { data: TINY_PNG, mime: 'image/png' }],
]);

export type TestEpub = [string, Parameters<typeof fixtureBook>[0], Look, EpubCover | undefined, ReadonlyMap<string, Uint8Array>];

export const TEST_EPUBS: TestEpub[] = [
  ['a plain book without cover or fonts', {}, DEFAULT_LOOK, undefined, new Map()],
  ['a book with parts, a cover, pictures and every font', { parts: true, pictures: true }, bookTheme('fantasy').style, cover, allFonts],
  ['an untitled book by nobody, with some fonts missing', { title: '', author: '', pictures: true }, bookTheme('literary').style, cover, new Map([...allFonts].slice(0, 3))],
  ['a book whose scene breaks are rules and headings plain', { parts: true }, { ...bookTheme('thriller').style, smartPunctuation: false }, undefined, allFonts],
  ['a book whose pictures are all described', { pictures: 'described' }, bookTheme('fantasy').style, cover, allFonts],
  ['a book in Latin, Greek and Cyrillic letters, with every font', { scripts: true }, bookTheme('modern').style, undefined, allFonts],
];

export async function buildTestEpub([, options, look, withCover, fonts]: TestEpub): Promise<Uint8Array> {
  const { manuscript, matter } = fixtureBook(options);
  const document = buildDocument(manuscript, compileSettingsFor(DEFAULT_BOOK_CONTENT, 'ebook'), matter);
  return buildEpub(document, look, fonts, withCover, pictures);
}
