// Built into one script and run inside the real program's page by the
// editor benchmark: a project whose first scene holds 20,000 words, with 300
// story-bible entries, written into the web view's own database.

import { appDb } from '../../src/data/records/db';
import { serializeDoc, type DocNode } from '../../src/data/content/parseDoc';
import type { Entity } from '../../src/data/records/records';
import { useProjectStore } from '../../src/data/store/useProjectStore';
import { saveLastProjectId } from '../../src/data/records/storePreferences';

const WORDS = 20_000;
const ENTRIES = 300;
const VOCABULARY = 'the of and to a in was he she it that his her with as had for on at by harbour storm tide rope sail deck rain wind night'.split(' ');

function scene(): string {
  let state = 7;
  const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32;
  const paragraphs: DocNode[] = [];
  for (let p = 0; p < WORDS / 80; p += 1) {
    const words: string[] = [];
    for (let w = 0; w < 80; w += 1) {
      words.push(next() < 0.025 ? `Name${String(Math.floor(next() * ENTRIES))}` : (VOCABULARY[Math.floor(next() * VOCABULARY.length)] ?? 'sea'));
    }
    paragraphs.push({ type: 'paragraph', content: [{ type: 'text', text: `${words.join(' ')}.` }] });
  }
  return serializeDoc({ type: 'doc', content: paragraphs });
}

async function seedLongScene(): Promise<void> {
  const store = useProjectStore.getState();
  const projectId = await store.newProject('Long scene', 'Bench', 90000);
  const first = useProjectStore.getState().manuscript?.parts[0]?.chapters[0]?.scenes[0];
  if (!first) throw new Error('the new project has no scene');
  await appDb.scenes.update(first.id, { content: scene(), wordCount: WORDS });
  const now = Date.now();
  const entities: Entity[] = Array.from({ length: ENTRIES }, (_, i) => ({
    id: `bench-entry-${String(i)}`,
    projectId,
    type: 'character',
    name: `Name${String(i)} Surname${String(i)}`,
    aliases: [`Name${String(i)}`],
    role: '',
    summary: '',
    fields: [],
    relationships: [],
    order: i,
    createdAt: now,
    updatedAt: now,
  }));
  await appDb.entities.bulkPut(entities);
  saveLastProjectId(projectId);
}

const probe = { seedLongScene };

(globalThis as unknown as { __editorBenchProbe: typeof probe }).__editorBenchProbe = probe;
