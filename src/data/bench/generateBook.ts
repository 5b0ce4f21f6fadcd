// A generated novel for the data-layer benchmark: 3 parts, 30 chapters, 300
// scenes of 500 words (150,000 in all) with "the" as common as in English
// prose, and the word "lantern" exactly 2,000 times for the replace.

import { appDb } from '../records/db';
import { serializeDoc, type DocNode } from '../content/parseDoc';
import type { Chapter, Entity, MatterItem, Note, Part, Project, Scene, TimelineEvent } from '../records/records';

export const BENCH_PROJECT_ID = 'bench-book';
export const SCENES = 300;
export const WORDS_PER_SCENE = 500;
export const LANTERNS = 2000;

const VOCABULARY = (
  'the of and to a in was he she it that his her with as had for on at by not be from ' +
  'but they this were which all would there their when one said could into we you what ' +
  'harbour storm tide rope sail deck rain wind night morning bell door stair window ' +
  'quiet sudden cold bright slowly almost never always again under over through between'
).split(' ');

/** A small deterministic generator, so every run measures the same book. */
function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

function sceneContent(next: () => number, lanterns: number): string {
  const words: string[] = [];
  for (let i = 0; i < WORDS_PER_SCENE; i += 1) {
    // "the" about one word in sixteen, as in ordinary prose.
    words.push(next() < 0.06 ? 'the' : (VOCABULARY[Math.floor(next() * VOCABULARY.length)] ?? 'sea'));
  }
  for (let i = 0; i < lanterns; i += 1) words[Math.floor(((i + 0.5) * WORDS_PER_SCENE) / lanterns)] = 'lantern';
  const paragraphs: DocNode[] = [];
  for (let i = 0; i < words.length; i += 25) {
    paragraphs.push({ type: 'paragraph', content: [{ type: 'text', text: words.slice(i, i + 25).join(' ') + '.' }] });
  }
  return serializeDoc({ type: 'doc', content: paragraphs });
}

export async function generateBook(): Promise<void> {
  const next = random(42);
  const now = Date.now();
  const projectId = BENCH_PROJECT_ID;
  const project: Project = { id: projectId, title: 'Bench', author: 'A', targetWords: 150000, createdAt: now, updatedAt: now };
  const parts: Part[] = [];
  const chapters: Chapter[] = [];
  const scenes: Scene[] = [];
  for (let p = 0; p < 3; p += 1) parts.push({ id: `part-${String(p)}`, projectId, title: `Part ${String(p + 1)}`, order: p, targetWords: 0 });
  for (let c = 0; c < 30; c += 1) {
    chapters.push({
      id: `chapter-${String(c)}`,
      projectId,
      partId: `part-${String(Math.floor(c / 10))}`,
      title: `Chapter ${String(c + 1)}`,
      order: c % 10,
      targetWords: 0,
      numbered: true,
    });
  }
  for (let s = 0; s < SCENES; s += 1) {
    // 2,000 lanterns over 300 scenes: the first 200 scenes get 7, the rest 6.
    const lanterns = s < LANTERNS - 6 * SCENES ? 7 : 6;
    scenes.push({
      id: `scene-${String(s)}`,
      projectId,
      chapterId: `chapter-${String(Math.floor(s / 10))}`,
      title: `Scene ${String(s + 1)}`,
      synopsis: 'What happens here.',
      content: sceneContent(next, lanterns),
      status: 'drafting',
      pov: 'Ann',
      wordCount: WORDS_PER_SCENE,
      order: s % 10,
      updatedAt: now,
    });
  }
  const entities: Entity[] = Array.from({ length: 40 }, (_, i) => ({
    id: `entity-${String(i)}`,
    projectId,
    type: 'character',
    name: `Person ${String(i)}`,
    aliases: [],
    role: '',
    summary: 'A summary of this person.',
    fields: [],
    relationships: [],
    order: i,
    createdAt: now,
    updatedAt: now,
  }));
  const matter: MatterItem[] = ['Dedication', 'Epigraph', 'Copyright', 'Afterword'].map((title, i) => ({
    id: `matter-${String(i)}`,
    projectId,
    position: i < 3 ? 'front' : 'back',
    title,
    content: sceneContent(next, 0),
    order: i,
    included: true,
    updatedAt: now,
  }));
  const events: TimelineEvent[] = Array.from({ length: 60 }, (_, i) => ({
    id: `event-${String(i)}`,
    projectId,
    title: `Event ${String(i)}`,
    whenLabel: '',
    description: '',
    entityIds: [],
    order: i,
    updatedAt: now,
  }));
  const notes: Note[] = Array.from({ length: 20 }, (_, i) => ({
    id: `note-${String(i)}`,
    projectId,
    title: `Note ${String(i)}`,
    content: sceneContent(next, 0),
    order: i,
    updatedAt: now,
  }));
  await appDb.projects.add(project);
  await appDb.parts.bulkAdd(parts);
  await appDb.chapters.bulkAdd(chapters);
  await appDb.scenes.bulkAdd(scenes);
  await appDb.entities.bulkAdd(entities);
  await appDb.matter.bulkAdd(matter);
  await appDb.events.bulkAdd(events);
  await appDb.notes.bulkAdd(notes);
}
