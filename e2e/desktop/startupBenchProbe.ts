// Built into one script and run inside the real program's page by the
// start-up benchmark: the generated 300-scene book written into the web
// view's own database, and the store to time an action against it.

import { BENCH_PROJECT_ID, generateBook } from '../../src/data/bench/generateBook';
import { useProjectStore } from '../../src/data/store/useProjectStore';
import { saveLastProjectId } from '../../src/data/records/storePreferences';

const probe = { BENCH_PROJECT_ID, generateBook, saveLastProjectId, useProjectStore };

(globalThis as unknown as { __startupBenchProbe: typeof probe }).__startupBenchProbe = probe;
