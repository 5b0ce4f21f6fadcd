// Desktop tests: the real program, driven through WebKitWebDriver on the
// display given in DISPLAY (scripts/with-xvfb.sh starts one). Every case
// gets a profile of its own (home, XDG folders) and starts the program as
// often as it needs. Prints "N passed, N failed" last; exits non-zero on any
// failure.
//
//   scripts/with-xvfb.sh node e2e/desktop/run.mjs <build dir> [name filter]
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { dirname, resolve } from 'node:path';

import { attempt, runCases, runMain, summary } from '../runner.mjs';
import { cases } from './cases.mjs';
import { ProgramRun, makeProfile, supportsAutomation } from './program.mjs';

// A case that runs longer than this (or than its own `timeoutMs`, for one
// that starts the program many times) has hung; it is not a speed limit.
const CASE_TIMEOUT_MS = 180_000;

async function tail(path, lines) {
  try {
    return (await readFile(path, 'utf8')).trimEnd().split('\n').slice(-lines).join('\n');
  } catch {
    return '(no output)';
  }
}

async function runCase(binary, testCase) {
  const profile = await makeProfile();
  const runs = [];
  // A case may start another build of the program, such as an installed one.
  const start = async (program = binary) => {
    const run = await ProgramRun.start(program, profile);
    runs.push(run);
    return run;
  };
  try {
    return await attempt(
      testCase.name,
      testCase.timeoutMs ?? CASE_TIMEOUT_MS,
      () => testCase.run({ start, profile, buildDir: dirname(binary) }),
      async () => {
        console.log(`     --- driver and program output:\n${(await tail(profile.driverLog, 30)).replace(/^/gm, '     | ')}`);
      },
    );
  } finally {
    try {
      for (const run of runs) await run.kill();
      await profile.remove();
    } catch (error) {
      console.log(`     (cleaning up after "${testCase.name}" failed: ${error.message})`);
    }
  }
}

async function main() {
  const buildDir = process.argv[2];
  const filter = process.argv[3] ?? '';
  if (!buildDir) {
    console.error('usage: node e2e/desktop/run.mjs <build dir> [name filter]');
    return 2;
  }
  if (!process.env.DISPLAY) {
    console.error('no DISPLAY: run under scripts/with-xvfb.sh');
    return summary({ passed: 0, failed: 1 });
  }
  const binary = resolve(buildDir, 'quillmere');
  if (!existsSync(binary)) {
    console.error(`no program at ${binary}: build it first`);
    return summary({ passed: 0, failed: 1 });
  }
  if (!(await supportsAutomation(binary))) {
    console.log(`skipped: the program does not support automation yet (${binary} has no WebDriver automation hook)`);
    console.log('0 passed, 0 failed');
    return 0;
  }
  return summary(await runCases(cases, filter, (testCase) => runCase(binary, testCase)));
}

await runMain(main);
