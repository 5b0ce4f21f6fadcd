// Importing a 150,000-word novel (30 chapters of 10 scenes of 500 words) from
// Word and from Markdown: reading, structure detection and building, the
// work the import Worker does. The budget is 3 s for each; the closing line
// says how the mean compares with it.

import { afterAll, beforeAll, bench, describe } from 'vitest';

import { generateNovel, novelDocx } from '../novelFixture';
import { importManuscriptBytes } from '../readManuscript';

const BUDGET_MS = 3000;
const ROUNDS = { iterations: 5, warmupIterations: 1, time: 0 };
const novel = generateNovel(30, 10, 500);
const markdown = new TextEncoder().encode(novel.markdown);
let docx: Uint8Array;
const times: Record<string, number[]> = { docx: [], markdown: [] };

async function timed(format: 'docx' | 'markdown', bytes: Uint8Array): Promise<void> {
  const start = performance.now();
  await importManuscriptBytes(format, bytes);
  times[format]?.push(performance.now() - start);
}

beforeAll(async () => {
  docx = await novelDocx(novel);
});

afterAll(() => {
  for (const [format, list] of Object.entries(times)) {
    const mean = list.reduce((a, b) => a + b, 0) / Math.max(list.length, 1);
    console.log(`import ${format}: ${String(novel.words)} words, mean ${mean.toFixed(0)} ms of a ${String(BUDGET_MS)} ms budget`);
  }
});

describe('manuscript import', () => {
  bench('Word, 150,000 words', () => timed('docx', docx), ROUNDS);
  bench('Markdown, 150,000 words', () => timed('markdown', markdown), ROUNDS);
});
