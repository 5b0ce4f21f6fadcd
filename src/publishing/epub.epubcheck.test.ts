// Every kind of EPUB the writer makes, checked by the real epubcheck
// (Debian's package, installed by scripts/setup.sh). A warning fails as an
// error does: stores refuse or flag what epubcheck warns about.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';

import { buildTestEpub, TEST_EPUBS } from './testEpubs';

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
