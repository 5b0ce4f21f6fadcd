// The typesetting engine's reader is strict, so the builder's output is sent
// through the real command-line engine. Needs the native build (`make test`
// builds it first); the build folder can be chosen with QUILL_BUILD.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';

import { bookTheme } from './bookThemes';
import { buildDocument } from './buildDocument';
import { DEFAULT_BOOK_CONTENT } from '../data/design/bookContent';
import { compileSettingsFor, DEFAULT_COMPILE_SETTINGS } from '../data/design/compileSettings';
import { fixtureBook } from './testFixtures';

const build = resolve(process.env.QUILL_BUILD ?? 'build');
const tool = join(build, 'quillmere-typeset');
const resources = join(build, 'resources', 'print');
const present = existsSync(tool) && existsSync(join(resources, 'fonts'));
if (!present) console.warn(`Skipping the typesetting tests: ${tool} or ${resources}/fonts is missing (build the native side first).`);

const work = mkdtempSync(join(tmpdir(), 'quillmere-typeset-test-'));
afterAll(() => { rmSync(work, { recursive: true, force: true }); });

function render(name: string, document: unknown, look: unknown): string {
  const docPath = join(work, `${name}.json`);
  const stylePath = join(work, `${name}-style.json`);
  const out = join(work, `${name}.pdf`);
  writeFileSync(docPath, JSON.stringify(document));
  writeFileSync(stylePath, JSON.stringify({ look }));
  execFileSync(tool, ['render', docPath, stylePath, '--resources', resources, '--out', out], { stdio: 'pipe' });
  return out;
}

describe.skipIf(!present)('the compiled document in the typesetting engine', () => {
  it.each([
    ['a manuscript with parts in the classic look', { parts: true }, 'manuscript', 'classic'],
    ['a print edition without parts in the fantasy look', { pictures: true }, 'print', 'fantasy'],
  ] as const)('sets %s as a PDF', (_, options, target, theme) => {
    const { manuscript, matter } = fixtureBook(options);
    const settings = target === 'print' ? compileSettingsFor(DEFAULT_BOOK_CONTENT, 'print') : DEFAULT_COMPILE_SETTINGS;
    const document = buildDocument(manuscript, settings, matter);
    const pdf = render(theme, document, bookTheme(theme).style);
    expect(readFileSync(pdf).subarray(0, 5).toString('latin1')).toBe('%PDF-');
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf]).toString())?.[1]);
    expect(pages).toBeGreaterThan(3);
    const words = execFileSync('pdftotext', [pdf, '-']).toString().replace(/\s+/g, ' ');
    // The drop cap stands apart from the rest of its word.
    expect(words).toContain('efore it all began');
    expect(words).toContain('Violets are blue');
    expect(words).toContain('code line two');
  });
});
