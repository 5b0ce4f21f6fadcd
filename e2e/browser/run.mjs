// Browser tests: the built interface (dist/) in Debian's Chromium, outside
// the desktop shell. Each case gets a fresh browser context (its own storage)
// and page. Prints "N passed, N failed" last; exits non-zero on any failure.
//
//   node e2e/browser/run.mjs [name filter]
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveStatic } from './server.mjs';
import { startupCases } from './startup.mjs';

const CASES = [...startupCases];
// A case that runs longer than this has hung; it is not a speed limit.
const CASE_TIMEOUT_MS = 30_000;

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../dist');
const filter = process.argv[2] ?? '';

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not finish within ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

async function main() {
  if (!existsSync(join(root, 'index.html'))) {
    console.error(`no built interface in ${root}: run "npm run build" first`);
    console.log('0 passed, 1 failed');
    return 1;
  }
  const server = await serveStatic(root);
  // Playwright launches Chromium with a fresh temporary profile of its own;
  // its downloads and artifacts go to a temporary folder of ours.
  const artifacts = await mkdtemp(join(tmpdir(), 'quillmere-browser-'));
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    downloadsPath: artifacts,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  let passed = 0;
  let failed = 0;
  try {
    for (const testCase of CASES.filter((c) => c.name.includes(filter))) {
      const context = await browser.newContext({ baseURL: server.url, ...testCase.context });
      const page = await context.newPage();
      const problems = watchPage(page);
      try {
        await withTimeout(testCase.run({ page, context, baseUrl: server.url, problems }), CASE_TIMEOUT_MS, testCase.name);
        console.log(`ok   ${testCase.name}`);
        passed += 1;
      } catch (error) {
        console.log(`FAIL ${testCase.name}\n     ${String(error?.stack ?? error).replaceAll('\n', '\n     ')}`);
        failed += 1;
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
    await server.close();
    await rm(artifacts, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 && passed > 0 ? 0 : 1;
}

// Script errors and console errors of the page, for cases that require a
// clean run.
function watchPage(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  return problems;
}

try {
  process.exitCode = await main();
} catch (error) {
  console.error(error);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
}
