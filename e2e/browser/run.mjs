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

import { attempt, runCases, runMain, summary } from '../runner.mjs';
import { serveStatic } from './server.mjs';
import { craftedProjectCases } from './craftedProject.mjs';
import { dialogFocusCases } from './dialogFocus.mjs';
import { editorCases } from './editor.mjs';
import { findingCases } from './finding.mjs';
import { fittingCases } from './fitting.mjs';
import { formattingCases } from './formatting.mjs';
import { importCases } from './import.mjs';
import { longBookCases } from './longBook.mjs';
import { planningCases } from './planning.mjs';
import { publishingCases } from './publishing.mjs';
import { startupCases } from './startup.mjs';
import { storyBibleCases } from './storyBible.mjs';
import { workspaceCases } from './workspace.mjs';

const CASES = [...startupCases, ...publishingCases, ...storyBibleCases, ...importCases, ...workspaceCases, ...editorCases, ...findingCases, ...planningCases, ...longBookCases, ...formattingCases, ...craftedProjectCases, ...fittingCases, ...dialogFocusCases];
// A case that runs longer than this has hung; it is not a speed limit.
const CASE_TIMEOUT_MS = 30_000;

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../dist');
const filter = process.argv[2] ?? '';

async function main() {
  if (!existsSync(join(root, 'index.html'))) {
    console.error(`no built interface in ${root}: run "npm run build" first`);
    return summary({ passed: 0, failed: 1 });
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
  let tally;
  try {
    tally = await runCases(CASES, filter, async (testCase) => {
      const context = await browser.newContext({ baseURL: server.url, ...testCase.context });
      const page = await context.newPage();
      const problems = watchPage(page);
      try {
        return await attempt(testCase.name, CASE_TIMEOUT_MS, () =>
          testCase.run({ page, context, baseUrl: server.url, problems }),
        );
      } finally {
        await context.close();
      }
    });
  } finally {
    await browser.close();
    await server.close();
    await rm(artifacts, { recursive: true, force: true });
  }
  return summary(tally);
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

await runMain(main);
