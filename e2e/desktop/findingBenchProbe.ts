// Built into one script and run inside the real program's page by the
// finding benchmark: the generated 150,000-word book, its scenes rewritten in
// words from the served dictionary with one in fifty mistyped, written into
// the web view's own database and made the project the interface opens.

import { BENCH_PROJECT_ID, generateBook, WORDS_PER_SCENE } from '../../src/data/bench/generateBook';
import { appDb } from '../../src/data/records/db';
import { saveLastProjectId } from '../../src/data/records/storePreferences';
import { dictionaryStems, spellingProse } from '../../src/editor/spelling/bench/spellingBook';

async function seed(): Promise<{ words: number; typos: number }> {
  await generateBook();
  const response = await fetch('/dict/en-gb.dic');
  if (!response.ok) throw new Error(`the dictionary did not load (${String(response.status)})`);
  const prose = spellingProse(dictionaryStems(await response.text()));
  const scenes = await appDb.scenes.where('projectId').equals(BENCH_PROJECT_ID).sortBy('id');
  await appDb.scenes.bulkPut(scenes.map((scene) => ({ ...scene, content: prose.scene(WORDS_PER_SCENE) })));
  saveLastProjectId(BENCH_PROJECT_ID);
  return { words: scenes.length * WORDS_PER_SCENE, typos: new Set(prose.typos).size };
}

(globalThis as unknown as { __findingBenchProbe: { seed: typeof seed } }).__findingBenchProbe = { seed };
