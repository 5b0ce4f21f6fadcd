// Export figures on a 150,000-word novel with ten pictures: the document
// builder with the Markdown writer (budget 150 ms), the EPUB writer (5 s)
// and the Word writer (3 s). Figures are printed, never checked.

import { readFileSync } from 'node:fs';
import { bench, describe } from 'vitest';

import { bookTheme } from '../bookThemes';
import { buildDocument } from '../buildDocument';
import { DEFAULT_COMPILE_SETTINGS } from '../../data/design/compileSettings';
import { buildEpub } from '../epub';
import { buildManuscriptDocx } from '../manuscriptDocx';
import { documentToMarkdown } from '../markdown';
import { TINY_PNG } from '../testPictures';
import { PICTURES, novel } from './novel';
import { bookFontFiles } from '../../../tools/bookFonts';

const book = novel();
const look = bookTheme('classic').style;
const fonts = new Map(
  bookFontFiles()
    .filter((f) => f.name.endsWith('.woff2'))
    .map((f) => [f.name, new Uint8Array(readFileSync(f.path))]),
);
// A picture of about 200 kB, as a photograph reduced for an ebook would be.
const pictureBytes = new Uint8Array(200_000).map((_, i) => (i < TINY_PNG.length ? (TINY_PNG[i] ?? 0) : i % 251));
const pictures = new Map(PICTURES.map((name) => [name, { data: pictureBytes, mime: 'image/png' }]));
const document = buildDocument(book, DEFAULT_COMPILE_SETTINGS, []);
let round = 0;

describe('exports of a 150,000-word novel', () => {
  bench('buildDocument and Markdown, first compile', () => {
    // A new scene separator each round keeps every scene out of the block cache.
    documentToMarkdown(buildDocument(book, { ...DEFAULT_COMPILE_SETTINGS, sceneSeparator: `#${String(round++)}` }, []));
  }, { time: 3000 });

  bench('buildDocument and Markdown, compiled again after an edit', () => {
    documentToMarkdown(buildDocument(book, DEFAULT_COMPILE_SETTINGS, []));
  }, { time: 3000 });

  bench('EPUB with ten pictures and every font of the look', async () => {
    await buildEpub(document, look, fonts, undefined, pictures);
  }, { iterations: 5, time: 0 });

  bench('standard-manuscript Word file', async () => {
    await buildManuscriptDocx(document);
  }, { iterations: 5, time: 0 });
});
