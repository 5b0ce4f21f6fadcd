// Importing a 150,000-word novel (30 chapters of 10 scenes of 500 words) from
// Word and from Markdown: reading, structure detection and building, the
// work the import Worker does. The budget is 3 s for each; the closing line
// says how the mean compares with it. A Markdown file at the size limit made
// of long runs of white space and dashes has a budget of 2 s: every pattern
// the readers run must stay linear in the line's length.
//
// Growth: each shape below is imported at a size and at twice it, and the
// closing lines give both times and their ratio, which stays near 2 for a
// reader whose cost grows in line with the file (4 would be the square).
// Markdown: one hand-wrapped paragraph (1 MB is the figure to quote), the
// same with a mark opened at its start that never closes or with a line
// break after every line, and one-line paragraphs. Word: chains and loops of
// based-on styles, and style start tags that never close (those files end in
// the import's refusal; the time is until then). Figures are printed, never
// checked.

import { afterAll, beforeAll, bench, describe } from 'vitest';

import { makeDocx, para, styleChain, styledRun, stylesPart } from '../docxFixture';
import { generateNovel, novelDocx } from '../novelFixture';
import { MARKDOWN_LIMIT_BYTES, type ManuscriptFormat } from '../manuscriptFormat';
import { importManuscriptBytes } from '../readManuscript';
import { spaceRunsMarkdown } from '../spaceRunsFixture';
import { shortParagraphs, wrappedParagraph } from '../wrappedLinesFixture';

const BUDGET_MS = 3000;
const ADVERSARIAL_BUDGET_MS = 2000;
const ROUNDS = { iterations: 5, warmupIterations: 1, time: 0 };
const GROWTH_ROUNDS = { iterations: 3, warmupIterations: 1, time: 0 };
const novel = generateNovel(30, 10, 500);
const markdown = new TextEncoder().encode(novel.markdown);
let docx: Uint8Array;
// Just under the limit, so the reader takes it.
const spaceRuns = spaceRunsMarkdown(MARKDOWN_LIMIT_BYTES - 400_000);
const times: Record<string, number[]> = { docx: [], markdown: [], spaceRuns: [] };

async function timed(name: string, format: ManuscriptFormat, bytes: Uint8Array): Promise<void> {
  const start = performance.now();
  // A crafted Word file ends in the import's refusal; the time is until then.
  await importManuscriptBytes(format, bytes).catch(() => undefined);
  (times[name] ??= []).push(performance.now() - start);
}

const mean = (list: number[]) => list.reduce((a, b) => a + b, 0) / Math.max(list.length, 1);

interface Growth {
  name: string;
  format: ManuscriptFormat;
  /** The size of the smaller file, as printed; the larger is twice it. */
  unit: string;
  make: (scale: 1 | 2) => Uint8Array | Promise<Uint8Array>;
  files?: [Uint8Array, Uint8Array];
}

const MB = 1_000_000;
const text = (markdownText: string) => new TextEncoder().encode(markdownText);
const wrapped = (opener: string, lineEnd = '') => (scale: 1 | 2) => text(wrappedParagraph(scale * MB, opener, lineEnd).markdown);
const STYLES = 10_000;
const OPENERS = 20_000;
const styled = (content: string) => makeDocx(`<w:p>${styledRun('deep', `S${String(STYLES - 1)}`)}</w:p>`, { stylesXml: stylesPart(content) });

const GROWTH: Growth[] = [
  { name: 'Markdown, one paragraph of wrapped lines', format: 'markdown', unit: '1 MB', make: wrapped('') },
  ...['*', '**', '_', '~~', '[', '`'].map((mark): Growth => ({
    name: `Markdown, one paragraph of wrapped lines opened by an unclosed ${mark}`,
    format: 'markdown',
    unit: '1 MB',
    make: wrapped(mark),
  })),
  { name: 'Markdown, one paragraph with a line break after every line', format: 'markdown', unit: '1 MB', make: wrapped('', '  ') },
  { name: 'Markdown, one-line paragraphs', format: 'markdown', unit: '1 MB', make: (scale) => text(shortParagraphs(scale * MB)) },
  {
    name: 'Word, a chain of based-on styles',
    format: 'docx',
    unit: `${STYLES.toLocaleString('en')} styles`,
    make: (scale) => styled(styleChain('character', 'S', scale * STYLES, { 0: '<w:i/>' })),
  },
  {
    name: 'Word, a loop of based-on styles',
    format: 'docx',
    unit: `${STYLES.toLocaleString('en')} styles`,
    make: (scale) => styled(styleChain('character', 'S', scale * STYLES, { 0: '<w:i/>' }, true)),
  },
  {
    name: 'Word, style start tags that never close',
    format: 'docx',
    unit: `${OPENERS.toLocaleString('en')} tags`,
    make: (scale) => makeDocx(para('Text'), { stylesXml: stylesPart('<w:style w:type="character" w:styleId="Open">'.repeat(scale * OPENERS)) }),
  },
];

beforeAll(async () => {
  docx = await novelDocx(novel);
  for (const growth of GROWTH) growth.files = [await growth.make(1), await growth.make(2)];
});

afterAll(() => {
  for (const format of ['docx', 'markdown']) {
    const ms = mean(times[format] ?? []);
    console.log(`import ${format}: ${String(novel.words)} words, mean ${ms.toFixed(0)} ms of a ${String(BUDGET_MS)} ms budget`);
  }
  const mb = (spaceRuns.bytes.length / 1024 / 1024).toFixed(1);
  const ms = mean(times.spaceRuns ?? []);
  console.log(`import markdown, ${mb} MB of white-space runs: mean ${ms.toFixed(0)} ms of a ${String(ADVERSARIAL_BUDGET_MS)} ms budget`);
  for (const { name, unit } of GROWTH) {
    const once = mean(times[`${name} ×1`] ?? []);
    const twice = mean(times[`${name} ×2`] ?? []);
    console.log(`import growth, ${name}: ${unit} ${once.toFixed(0)} ms, twice that ${twice.toFixed(0)} ms (×${(twice / once).toFixed(1)})`);
  }
});

describe('manuscript import', () => {
  bench('Word, 150,000 words', () => timed('docx', 'docx', docx), ROUNDS);
  bench('Markdown, 150,000 words', () => timed('markdown', 'markdown', markdown), ROUNDS);
  bench('Markdown, 20 MB of white-space runs', () => timed('spaceRuns', 'markdown', spaceRuns.bytes), ROUNDS);
});

describe('import growth with the file', () => {
  for (const growth of GROWTH) {
    for (const scale of [1, 2] as const) {
      const label = `${growth.name} ×${String(scale)}`;
      bench(label, () => timed(label, growth.format, growth.files?.[scale - 1] ?? new Uint8Array()), GROWTH_ROUNDS);
    }
  }
});
