// Importing a 150,000-word novel (30 chapters of 10 scenes of 500 words) from
// Word and from Markdown: reading, structure detection and building, the
// work the import Worker does. The budget is 3 s for each; the closing line
// says how the mean compares with it. A Markdown file at the size limit made
// of long runs of white space and dashes has a budget of 2 s: every pattern
// the readers run must stay linear in the line's length.

import { afterAll, beforeAll, bench, describe } from 'vitest';

import { generateNovel, novelDocx } from '../novelFixture';
import { MARKDOWN_LIMIT_BYTES } from '../manuscriptFormat';
import { importManuscriptBytes } from '../readManuscript';
import { spaceRunsMarkdown } from '../spaceRunsFixture';

const BUDGET_MS = 3000;
const ADVERSARIAL_BUDGET_MS = 2000;
const ROUNDS = { iterations: 5, warmupIterations: 1, time: 0 };
const novel = generateNovel(30, 10, 500);
const markdown = new TextEncoder().encode(novel.markdown);
let docx: Uint8Array;
// Just under the limit, so the reader takes it.
const spaceRuns = spaceRunsMarkdown(MARKDOWN_LIMIT_BYTES - 400_000);
const times: Record<string, number[]> = { docx: [], markdown: [], spaceRuns: [] };

async function timed(name: string, format: 'docx' | 'markdown', bytes: Uint8Array): Promise<void> {
  const start = performance.now();
  await importManuscriptBytes(format, bytes);
  times[name]?.push(performance.now() - start);
}

const mean = (list: number[]) => list.reduce((a, b) => a + b, 0) / Math.max(list.length, 1);

beforeAll(async () => {
  docx = await novelDocx(novel);
});

afterAll(() => {
  for (const format of ['docx', 'markdown']) {
    const ms = mean(times[format] ?? []);
    console.log(`import ${format}: ${String(novel.words)} words, mean ${ms.toFixed(0)} ms of a ${String(BUDGET_MS)} ms budget`);
  }
  const mb = (spaceRuns.bytes.length / 1024 / 1024).toFixed(1);
  const ms = mean(times.spaceRuns ?? []);
  console.log(`import markdown, ${mb} MB of white-space runs: mean ${ms.toFixed(0)} ms of a ${String(ADVERSARIAL_BUDGET_MS)} ms budget`);
});

describe('manuscript import', () => {
  bench('Word, 150,000 words', () => timed('docx', 'docx', docx), ROUNDS);
  bench('Markdown, 150,000 words', () => timed('markdown', 'markdown', markdown), ROUNDS);
  bench('Markdown, 20 MB of white-space runs', () => timed('spaceRuns', 'markdown', spaceRuns.bytes), ROUNDS);
});
