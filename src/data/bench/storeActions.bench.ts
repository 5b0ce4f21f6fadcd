// Store figures on the generated 300-scene, 150,000-word book: a data action
// with its reload of the whole open project (what every keystroke-level edit
// costs), and writing the project folder with its backup, through the
// in-memory file system. Budgets in the web view: 100 ms for the reload and
// 700 ms for the save, as medians; the closing lines compare the figures
// measured here with them.

import { afterAll, beforeAll, bench, describe, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { writeProjectFolder } from '../store/projectFileActions';
import { useProjectStore } from '../store/useProjectStore';
import { freshDatabase } from '../records/testSupport';
import { median, report } from './benchFigures';
import { BENCH_PROJECT_ID, generateBook } from './generateBook';

const RELOAD_BUDGET_MS = 100;
const SAVE_BUDGET_MS = 700;
const FOLDER = '/bench/Bench.novel';
const ROUNDS = { time: 2000, warmupIterations: 3 };

let edits = 0;
async function editAndReload(): Promise<void> {
  edits += 1;
  await useProjectStore.getState().patchScene('scene-150', { synopsis: `Edit ${String(edits)}` });
}

async function saveFolder(): Promise<void> {
  if (!(await writeProjectFolder(FOLDER))) throw new Error(`the save failed: ${String(useProjectStore.getState().notice)}`);
}

beforeAll(async () => {
  await freshDatabase();
  memoryShell.reset();
  await generateBook();
  await useProjectStore.getState().switchProject(BENCH_PROJECT_ID);
});

afterAll(async () => {
  report('store action with its reload', await median(editAndReload), RELOAD_BUDGET_MS);
  report('saving the project folder', await median(saveFolder), SAVE_BUDGET_MS);
});

describe('project store on a 150,000-word book', () => {
  bench('patch a scene and reload the whole project', editAndReload, ROUNDS);
  bench('write the project folder with its backup', saveFolder, ROUNDS);
});
