// Every kind of EPUB the writer makes, checked for accessibility by DAISY's
// Ace (its command line, pinned in package.json) in Debian's Chromium. A
// serious or moderate violation fails; minor ones and best-practice hints
// are left to the author's own content.

import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, describe, expect, it } from 'vitest';

import { buildTestEpub, TEST_EPUBS } from './testEpubs';

const ACE = resolve('node_modules/.bin/ace-cli');
const CHROMIUM = '/usr/bin/chromium';
const present = existsSync(ACE) && existsSync(CHROMIUM);
if (!present) console.warn(`Skipping the Ace tests: ${ACE} or ${CHROMIUM} is missing (run scripts/setup.sh).`);

const work = mkdtempSync(join(tmpdir(), 'quillmere-ace-test-'));
afterAll(() => { rmSync(work, { recursive: true, force: true }); });

interface Assertion {
  'earl:test': { 'dct:title': string; 'earl:impact': string };
  'earl:result': { 'dct:description': string };
}
interface Report {
  assertions: { 'earl:testSubject': { url: string }; assertions: Assertion[] }[];
}

const FAILING = new Set(['critical', 'serious', 'moderate']);

async function aceViolations(name: string, bytes: Uint8Array): Promise<string[]> {
  const file = join(work, `${name}.epub`);
  const out = join(work, name);
  writeFileSync(file, bytes);
  await promisify(execFile)(ACE, ['--silent', '--force', '--outdir', out, '--tempdir', work, file], {
    timeout: 110_000,
    // Puppeteer would look for a browser of its own.
    env: { ...process.env, PUPPETEER_EXECUTABLE_PATH: CHROMIUM, PUPPETEER_SKIP_DOWNLOAD: 'true' },
  });
  const report = JSON.parse(readFileSync(join(out, 'report.json'), 'utf8')) as Report;
  return report.assertions.flatMap((document) =>
    document.assertions
      .filter((a) => FAILING.has(a['earl:test']['earl:impact']))
      .map((a) => `${document['earl:testSubject'].url}: ${a['earl:test']['earl:impact']} ${a['earl:test']['dct:title']}: ${a['earl:result']['dct:description']}`));
}

describe.skipIf(!present)('the EPUB in Ace', () => {
  it.each(TEST_EPUBS)('has no serious or moderate violation: %s', { timeout: 120_000 }, async (...book) => {
    expect(await aceViolations(book[0].replace(/\W+/g, '-'), await buildTestEpub(book))).toEqual([]);
  });
});
