// The Word file opened by a real word processor: LibreOffice converts it to
// PDF, which poppler reads back. scripts/setup.sh installs both.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { afterAll, describe, expect, it } from 'vitest';

import { buildDocument } from './buildDocument';
import { DEFAULT_COMPILE_SETTINGS } from '../data/design/compileSettings';
import { buildManuscriptDocx } from './manuscriptDocx';
import { fixtureBook } from './testFixtures';
import { TINY_PNG } from './testPictures';

const SOFFICE = '/usr/bin/soffice';
const present = existsSync(SOFFICE) && existsSync('/usr/bin/pdfinfo');
if (!present) console.warn('Skipping the LibreOffice check of the Word export: soffice or pdfinfo is missing (run scripts/setup.sh).');

const work = mkdtempSync(join(tmpdir(), 'quillmere-docx-test-'));
afterAll(() => { rmSync(work, { recursive: true, force: true }); });

describe.skipIf(!present)('the Word export in LibreOffice', () => {
  it('converts to an A4 PDF with the running head and every kind of block', { timeout: 180_000 }, async () => {
    const { manuscript, matter } = fixtureBook({ parts: true, pictures: true, author: 'Mary Ann Evans', title: 'Night Road' });
    const document = buildDocument(manuscript, { ...DEFAULT_COMPILE_SETTINGS, format: 'docx' }, matter);
    const bytes = await buildManuscriptDocx(document, undefined, new Map([['map.png', { data: TINY_PNG, type: 'png', ratio: 1 }]]));
    const docx = join(work, 'night-road.docx');
    writeFileSync(docx, bytes);
    // A profile folder of its own, or a LibreOffice running elsewhere blocks this one.
    const profile = pathToFileURL(join(work, 'profile')).href;
    execFileSync(SOFFICE, [`-env:UserInstallation=${profile}`, '--headless', '--convert-to', 'pdf', '--outdir', work, docx], { stdio: 'pipe', timeout: 170_000 });
    const pdf = join(work, 'night-road.pdf');
    const info = execFileSync('pdfinfo', [pdf]).toString();
    expect(info).toMatch(/Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)/);
    expect(Number(/Pages:\s+(\d+)/.exec(info)?.[1])).toBeGreaterThan(5);
    const text = execFileSync('pdftotext', [pdf, '-']).toString().replace(/\s+/g, ' ');
    expect(text).toContain('Evans / NIGHT ROAD / 2');
    for (const words of ['Night Road', 'Chapter 1', 'Violets are blue', 'code line two', 'Tom & <script>alert("x")</script>', 'Thank you reader']) {
      expect(text).toContain(words);
    }
  });
});
