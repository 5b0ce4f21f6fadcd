// The program's own Word file, opened and saved again by another word
// processor (LibreOffice), still imports as the book that was exported:
// its way of writing page breaks, alignment and bold must read the same.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { buildManuscriptDocx } from '../publishing/manuscriptDocx';
import { importManuscriptBytes } from './readManuscript';
import { importedOutline, ROUND_TRIP_BOOKS, roundTripDocument, roundTripOutline } from './roundTripShapes';

const SOFFICE = '/usr/bin/soffice';
const present = existsSync(SOFFICE);
if (!present) console.warn('Skipping the LibreOffice re-save of the Word export: soffice is missing (run scripts/setup.sh).');

const work = mkdtempSync(join(tmpdir(), 'quillmere-docx-resave-'));
afterAll(() => { rmSync(work, { recursive: true, force: true }); });

const nameOf = (i: number) => `book-${String(i)}.docx`;

describe.skipIf(!present)('a book exported to Word, saved again by LibreOffice and imported', () => {
  beforeAll(async () => {
    const files = await Promise.all(ROUND_TRIP_BOOKS.map(async (book, i) => {
      const path = join(work, nameOf(i));
      writeFileSync(path, await buildManuscriptDocx(roundTripDocument(book)));
      return path;
    }));
    mkdirSync(join(work, 'saved'));
    // One run for all books; a profile folder of its own, or a LibreOffice running elsewhere blocks this one.
    const profile = pathToFileURL(join(work, 'profile')).href;
    execFileSync(SOFFICE, [`-env:UserInstallation=${profile}`, '--headless', '--convert-to', 'docx:MS Word 2007 XML', '--outdir', join(work, 'saved'), ...files], {
      stdio: 'pipe',
      timeout: 170_000,
    });
  }, 180_000);

  it.each(ROUND_TRIP_BOOKS.map((book, i) => [book.name, book, i] as const))('keeps %s', async (_name, book, i) => {
    const { imported, warnings } = await importManuscriptBytes('docx', new Uint8Array(readFileSync(join(work, 'saved', nameOf(i)))));
    expect(warnings).toEqual([]);
    expect(importedOutline(imported)).toEqual(roundTripOutline(book));
  });
});
