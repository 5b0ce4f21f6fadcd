// Built into one script and run inside the real program's page by the
// editor benchmark: a project of 300 scenes in 30 chapters whose first holds
// 20,000 words, with 300 story-bible entries, written into the web view's own
// database; and the page-side clocks the benchmark reads.

import { appDb } from '../../src/data/records/db';
import { serializeDoc, type DocNode } from '../../src/data/content/parseDoc';
import type { Chapter, Entity, Scene } from '../../src/data/records/records';
import { useProjectStore } from '../../src/data/store/useProjectStore';
import { saveLastProjectId } from '../../src/data/records/storePreferences';

const WORDS = 20_000;
const ENTRIES = 300;
const SCENES = 300;
const OTHER_SCENE_WORDS = 450;
const SCENES_PER_CHAPTER = 10;
const VOCABULARY = 'the of and to a in was he she it that his her with as had for on at by harbour storm tide rope sail deck rain wind night'.split(' ');

function text(words: number, seed: number): string {
  let state = seed;
  const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32;
  const paragraphs: DocNode[] = [];
  for (let p = 0; p < words / 80; p += 1) {
    const line: string[] = [];
    for (let w = 0; w < 80; w += 1) {
      line.push(next() < 0.025 ? `Name${String(Math.floor(next() * ENTRIES))}` : (VOCABULARY[Math.floor(next() * VOCABULARY.length)] ?? 'sea'));
    }
    paragraphs.push({ type: 'paragraph', content: [{ type: 'text', text: `${line.join(' ')}.` }] });
  }
  return serializeDoc({ type: 'doc', content: paragraphs });
}

async function seedLongScene(): Promise<void> {
  const store = useProjectStore.getState();
  const projectId = await store.newProject('Long scene', 'Bench', 90000);
  const firstId = useProjectStore.getState().manuscript?.parts[0]?.chapters[0]?.scenes[0]?.id;
  const first = firstId === undefined ? undefined : await appDb.scenes.get(firstId);
  if (!first) throw new Error('the new project has no scene');
  await appDb.scenes.update(first.id, { content: text(WORDS, 7), wordCount: WORDS });
  const chapter = await appDb.chapters.get(first.chapterId);
  if (!chapter) throw new Error('the new project has no chapter');
  const chapters: Chapter[] = Array.from({ length: SCENES / SCENES_PER_CHAPTER - 1 }, (_, i) => ({
    ...chapter,
    id: `bench-chapter-${String(i)}`,
    title: `Chapter ${String(i + 2)}`,
    order: i + 1,
  }));
  await appDb.chapters.bulkPut(chapters);
  const others: Scene[] = Array.from({ length: SCENES - 1 }, (_, i) => {
    const n = i + 1;
    const inChapter = chapters[Math.floor(n / SCENES_PER_CHAPTER) - 1];
    return {
      ...first,
      id: `bench-scene-${String(i)}`,
      chapterId: inChapter?.id ?? chapter.id,
      title: `Scene ${String(n + 1)}`,
      content: text(OTHER_SCENE_WORDS, 100 + i),
      wordCount: OTHER_SCENE_WORDS,
      order: n % SCENES_PER_CHAPTER,
    };
  });
  await appDb.scenes.bulkPut(others);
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

/** One keystroke: from its keydown to the frame's start, to the end of that frame's drawing, and the time spent in editor steps. */
export interface KeySample {
  frame: number;
  painted: number;
  dispatch: number;
}

/** One autosave: from its write to the reload's first read, and from there to the frame that shows "Stored in app". */
export interface SaveSample {
  /** When the write began, on the page's clock. */
  startedAt: number;
  write: number;
  /** From the reload's first read to the last answer the database gave before "Stored in app". */
  reading: number;
  /** From "Stored in app" shown in the page to the end of the frame that draws it. */
  drawing: number;
  reloadToPaint: number;
}

interface EditorElement extends HTMLElement {
  editor?: { view: { dispatch: (tr: unknown) => void } };
}

let keys: KeySample[] = [];
let saves: SaveSample[] = [];
/** When each scene write began, on the page's clock. */
let sceneWrites: number[] = [];

/**
 * Runs after the rendering of the frame whose callbacks are running: a timer
 * set from requestAnimationFrame fires once that frame is laid out and painted.
 * Not a message port: in WebKit a port's messages go through another process,
 * and a new channel per sample made every later message slower, run by run.
 */
function afterFrame(then: () => void): void {
  requestAnimationFrame(() => {
    setTimeout(then, 0);
  });
}

function watchKeys(): void {
  const element = document.querySelector<EditorElement>('.ProseMirror');
  const view = element?.editor?.view;
  if (!view) throw new Error('no editor');
  let dispatchMs = 0;
  const dispatch = view.dispatch.bind(view);
  view.dispatch = (tr) => {
    const start = performance.now();
    dispatch(tr);
    dispatchMs += performance.now() - start;
  };
  document.addEventListener(
    'keydown',
    () => {
      const start = performance.now();
      dispatchMs = 0;
      let frame = 0;
      requestAnimationFrame(() => { frame = performance.now() - start; });
      afterFrame(() => keys.push({ frame, painted: performance.now() - start, dispatch: dispatchMs }));
    },
    true,
  );
}

/** The autosave's write is the first scene written after typing; the reload's first read follows it; its end shows as "Stored in app". */
function watchSaves(): void {
  let writeAt: number | undefined;
  let reloadAt: number | undefined;
  let answeredAt: number | undefined;
  // Per request, not per transaction: the database binds its transaction call when it opens.
  const wrap = <T extends object>(proto: T, method: keyof T, seen: (store: IDBObjectStore | IDBIndex) => void) => {
    const original = proto[method] as (...args: unknown[]) => unknown;
    Object.assign(proto, {
      [method](this: IDBObjectStore | IDBIndex, ...args: unknown[]) {
        seen(this);
        const request = original.apply(this, args);
        if (reloadAt !== undefined && request instanceof IDBRequest) {
          request.addEventListener('success', () => { answeredAt = performance.now(); });
        }
        return request;
      },
    });
  };
  const wrote = (store: IDBObjectStore | IDBIndex) => {
    if (store.name !== 'scenes') return;
    sceneWrites.push(performance.now());
    writeAt ??= performance.now();
  };
  const read = () => {
    if (writeAt !== undefined && reloadAt === undefined) reloadAt = performance.now();
  };
  for (const method of ['put', 'add'] as const) wrap(IDBObjectStore.prototype, method, wrote);
  for (const method of ['get', 'getAll', 'openCursor', 'count'] as const) {
    wrap(IDBObjectStore.prototype, method, read);
    wrap(IDBIndex.prototype, method, read);
  }
  const status = [...document.querySelectorAll('[role="status"]')].find((e) => ['Stored in app', 'Storing…'].includes(e.textContent));
  if (!status) throw new Error('no save status');
  new MutationObserver(() => {
    if (status.textContent !== 'Stored in app' || writeAt === undefined) return;
    const began = writeAt;
    const reload = reloadAt ?? began;
    const reading = (answeredAt ?? reload) - reload;
    answeredAt = undefined;
    const savedAt = performance.now();
    writeAt = undefined;
    reloadAt = undefined;
    afterFrame(() => saves.push({ startedAt: began, write: reload - began, reading, drawing: performance.now() - savedAt, reloadToPaint: performance.now() - reload }));
  }).observe(status, { childList: true, characterData: true, subtree: true });
}

function watch(): void {
  watchKeys();
  watchSaves();
}

function take(): { keys: KeySample[]; saves: SaveSample[]; sceneWrites: number[] } {
  const taken = { keys, saves, sceneWrites };
  keys = [];
  saves = [];
  sceneWrites = [];
  return taken;
}

const probe = { seedLongScene, watch, take };

(globalThis as unknown as { __editorBenchProbe: typeof probe }).__editorBenchProbe = probe;
