// What the browser and desktop runners share: the time limit on a case, its
// "ok"/"FAIL" line, and the "N passed, N failed" line printed last. A run
// passes only when at least one case ran and none failed, so a filter that
// matches nothing is not mistaken for success.

// Rejects when `promise` has not settled within `ms`; the timer never keeps
// the process alive after the race is decided.
export function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not finish within ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Runs one case's body within `ms` and prints its line; on a failure,
// `afterFailure` may print more about it before the case is cleaned up.
// Returns whether the case passed.
export async function attempt(name, ms, body, afterFailure = async () => {}) {
  try {
    await withTimeout(body(), ms, name);
    console.log(`ok   ${name}`);
    return true;
  } catch (error) {
    console.log(`FAIL ${name}\n     ${String(error?.stack ?? error).replaceAll('\n', '\n     ')}`);
    await afterFailure();
    return false;
  }
}

// Runs, one after another, the cases whose names contain `filter`;
// `runOne(testCase)` says whether a case passed.
export async function runCases(cases, filter, runOne) {
  let passed = 0;
  let failed = 0;
  for (const testCase of cases.filter((c) => c.name.includes(filter))) {
    if (await runOne(testCase)) passed += 1;
    else failed += 1;
  }
  return { passed, failed };
}

// Prints the last line and gives the exit code.
export function summary({ passed, failed }) {
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 && passed > 0 ? 0 : 1;
}

// Runs `main` for its exit code; anything it throws outside a case counts as
// one failure, still reported in the last line.
export async function runMain(main) {
  try {
    process.exitCode = await main();
  } catch (error) {
    console.error(error);
    process.exitCode = summary({ passed: 0, failed: 1 });
  }
}
