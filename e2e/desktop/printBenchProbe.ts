// Built into one script and run inside the real program's page by the print
// benchmark: seeds the generated 150,000-word novel and makes it the project
// the interface opens.

import { BENCH_PROJECT_ID, generateBook } from '../../src/data/bench/generateBook';
import { saveLastProjectId } from '../../src/data/records/storePreferences';

async function seed(): Promise<string> {
  await generateBook();
  saveLastProjectId(BENCH_PROJECT_ID);
  return BENCH_PROJECT_ID;
}

(globalThis as unknown as { __printBenchProbe: { seed: typeof seed } }).__printBenchProbe = { seed };
