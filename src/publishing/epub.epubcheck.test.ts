// Every kind of EPUB the writer makes, checked by the real epubcheck
// (Debian's package, installed by scripts/setup.sh). A warning fails as an
// error does: stores refuse or flag what epubcheck warns about.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import 'fake-indexeddb/auto';
import JSZip from 'jszip';
import { afterAll, describe, expect, it } from 'vitest';

import { DEFAULT_BOOK_CONTENT } from '../data/design/bookContent';
import { compileSettingsFor } from '../data/design/compileSettings';
import { DEFAULT_LOOK } from '../data/design/look';
import { mirrorImage } from '../data/pictures/imageMirror';
import { CRAFTED_SVG, installXmlParser, NOT_IN_DRAWING } from '../data/pictures/testPictures';
import type { Block } from './bookDocument';
import { buildDocument } from './buildDocument';
import { buildEpub } from './epub';
import { epubPictures } from './exportPictures';
import { buildTestEpub, TEST_EPUBS } from './testEpubs';
import { fixtureBook } from './testFixtures';

installXmlParser();

const JAR = '/usr/share/java/epubcheck.jar';
const present = existsSync(JAR) && existsSync('/usr/bin/java');
if (!present) console.warn(`Skipping the epubcheck tests: ${JAR} or java is missing (run scripts/setup.sh).`);

const work = mkdtempSync(join(tmpdir(), 'quillmere-epub-test-'));
afterAll(() => { rmSync(work, { recursive: true, force: true }); });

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
  const json = JSON.parse(readFileSync(report, 'utf8')) as { checker: { nError: number; nFatal: number; nWarning: number }; messages: Message[] };
  const problems = json.messages.filter((m) => m.severity === 'ERROR' || m.severity === 'FATAL' || m.severity === 'WARNING');
  expect(json.checker.nError + json.checker.nFatal + json.checker.nWarning).toBe(problems.length);
  return problems;
}

describe.skipIf(!present)('the EPUB in epubcheck', () => {
  it.each(TEST_EPUBS)('passes with no errors or warnings: %s', { timeout: 120_000 }, async (...book) => {
    expect(epubcheck(book[0].replace(/\W+/g, '-'), await buildTestEpub(book))).toEqual([]);
  });
});

/** An EPUB of the fixture book whose one picture is this SVG; answers its bytes and the SVG as packed. */
async function bookWithSvg(svg: Uint8Array): Promise<{ bytes: Uint8Array; packed: string }> {
  await mirrorImage('book', 'ornament.svg', svg, 'image/svg+xml');
  const { manuscript, matter } = fixtureBook({ pictures: 'described' });
  const built = buildDocument(manuscript, compileSettingsFor(DEFAULT_BOOK_CONTENT, 'ebook'), matter);
  const blocks = built.blocks.flatMap((block): Block[] => (block.type !== 'image' ? [block] : block.name === 'map.png' ? [{ ...block, name: 'ornament.svg' }] : []));
  const document = { ...built, blocks };
  const pictures = await epubPictures({ projectId: 'book', folder: undefined }, document);
  const bytes = await buildEpub(document, DEFAULT_LOOK, new Map(), undefined, pictures);
  const packed = (await (await JSZip.loadAsync(bytes)).file('OEBPS/images/ornament.svg')?.async('string')) ?? '';
  return { bytes, packed };
}

describe.skipIf(!present)('an SVG picture that does more than draw', () => {
  it('is packed as drawing only, and the EPUB passes', { timeout: 120_000 }, async () => {
    const { bytes, packed } = await bookWithSvg(new TextEncoder().encode(CRAFTED_SVG));
    expect(packed).toContain('<path d="M0 8L80 8L80 12L0 12Z"');
    for (const text of NOT_IN_DRAWING) expect(packed, text).not.toContain(text);
    expect(epubcheck('svg-ornament', bytes)).toEqual([]);
  });
});

// An EPUB takes XML in UTF-8 only.
describe.skipIf(!present)('an SVG picture in Latin-1', () => {
  it('is packed in UTF-8 with its letters, and the EPUB passes', { timeout: 120_000 }, async () => {
    const svg = '<?xml version="1.0" encoding="ISO-8859-1"?>\n<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10"><text y="8">café</text></svg>\n';
    const { bytes, packed } = await bookWithSvg(Uint8Array.from(svg, (c) => c.charCodeAt(0)));
    expect(packed).toBe(svg.replace('ISO-8859-1', 'UTF-8'));
    expect(epubcheck('svg-latin-1', bytes)).toEqual([]);
  });
});
