// The project folder in the real program: a project saved into a real
// folder, closed, and opened again from that folder after a restart. The
// store and the project-file actions run in the program's page, built from
// the interface's own sources, so they meet the real shell and the web
// view's own database.
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { pageText, reloadPage, waitFor } from './program.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const probeScripts = new Map();

// One script holding a probe of this folder (`name`.ts) and what it imports,
// built once per run of the tests.
export async function probeScript(name) {
  if (!probeScripts.has(name)) {
    const { build } = await import('vite');
    const output = await build({
      configFile: false,
      logLevel: 'silent',
      root: resolve(here, '../..'),
      define: { 'process.env.NODE_ENV': '"production"' },
      build: { write: false, minify: false, lib: { entry: join(here, `${name}.ts`), formats: ['iife'], name } },
    });
    const [result] = Array.isArray(output) ? output : [output];
    probeScripts.set(name, result.output[0].code);
  }
  return probeScripts.get(name);
}

// A probe by file name, the project-folder probe when none is named.
export const probe = (entry = 'projectFolderProbe.ts') => probeScript(entry.replace(/\.ts$/, ''));

// Runs `body` (the text of an async function of (probe, args)) in the page.
export async function inPage(app, body, args = {}) {
  const outcome = await app.executeAsync(
    `const [args, done] = arguments;
     const run = async (probe, args) => { ${body} };
     run(window.__projectFolderProbe, args).then(
       (value) => done({ ok: true, value }),
       (error) => done({ ok: false, message: String(error && error.stack || error) }),
     );`,
    [args],
  );
  assert.ok(outcome.ok, outcome.message);
  return outcome.value;
}

export async function startWithProbe(start) {
  const app = await start();
  await app.execute(await probe());
  return app;
}

/**
 * Waits until the workspace has drawn the project the probe opened and
 * marked it opened. Until then the project counts as still opening, and a
 * reload would take it for one that hung the window as it opened and show
 * the start screen in its place.
 */
export async function projectShown(app) {
  await waitFor(() => app.execute("return localStorage.getItem('novel-app:openingProjectId') === null"), {
    what: 'the opened project to be drawn',
  });
}

/**
 * A project file as a folder made elsewhere holds it: one part, chapter and
 * scene, the scene `text` followed by the pictures named (as wide as
 * `placement` says), `cover` the cover.
 */
export function folderProjectText(id, { title, text = 'Rain on the harbour.', pictures = [], placement = 'half', cover }) {
  const now = Date.now();
  const picture = (name) => ({ type: 'bundleImage', attrs: { name, alt: '', placement } });
  const doc = JSON.stringify({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text }] }, ...pictures.map(picture)] });
  return JSON.stringify({
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id, title, author: 'Someone Else', targetWords: 1000, createdAt: now, updatedAt: now, ...(cover === undefined ? {} : { coverImage: cover }) },
    parts: [{ id: `${id}-p`, projectId: id, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: `${id}-c`, projectId: id, partId: `${id}-p`, title: 'One', order: 0, targetWords: 0, numbered: true }],
    scenes: [{ id: `${id}-s`, projectId: id, chapterId: `${id}-c`, title: '', synopsis: '', content: doc, status: 'drafting', pov: '', wordCount: text.split(' ').length, order: 0, updatedAt: now }],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  });
}

/**
 * Starts the program and opens the project of `folder` (written by
 * `folderProjectText` with `id` and `text`) as the interface would at
 * start: the page loaded again, the scene shown.
 */
export async function openFolderProject(start, folder, id, text = 'Rain on the harbour.') {
  const app = await startWithProbe(start);
  await inPage(
    app,
    `await probe.importBackupText(await probe.readProjectFile(args.folder), args.folder, async () => true);
     probe.useProjectStore.getState().selectScene(args.scene);`,
    { folder, scene: `${id}-s` },
  );
  await projectShown(app);
  await reloadPage(app);
  await waitFor(async () => (await pageText(app)).includes(text), { what: 'the scene of the opened folder' });
  return app;
}

export const projectFolderCase = {
  name: 'a project saved to a real folder opens from it again after a restart',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Novels', 'The Harbour.novel');
    const scene = '{"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"Rain on the harbour."}]}]}';

    const first = await startWithProbe(start);
    const saved = await inPage(
      first,
      `const store = probe.useProjectStore;
       const id = await store.getState().newProject('The Harbour', 'Ann', 90000);
       await store.getState().patchScene(store.getState().selectedSceneId, { content: args.scene, wordCount: 4 });
       const wrote = await probe.writeProjectFolder(args.folder);
       const { filePath, dirty, notice } = store.getState();
       // Closing a project removes it from the database; its folder stays.
       await store.getState().removeProject(id);
       return { id, wrote, filePath, dirty, notice: notice ?? null, left: (await probe.listProjects()).length };`,
      { folder, scene },
    );
    assert.deepEqual({ ...saved, id: typeof saved.id }, { id: 'string', wrote: true, filePath: folder, dirty: false, notice: null, left: 0 });
    const firstFile = await readFile(join(folder, 'project.json'));
    const written = JSON.parse(firstFile.toString('utf8'));
    assert.equal(written.format, 'novel-app-backup');
    assert.equal(written.version, 5);
    assert.equal(written.project.title, 'The Harbour');
    assert.deepEqual(written.scenes.map((s) => s.content), [scene]);
    assert.deepEqual((await readdir(folder)).sort(), ['images', 'project.json']);
    await first.quit();

    const second = await startWithProbe(start);
    const opened = await inPage(
      second,
      `const store = probe.useProjectStore;
       await store.getState().load();
       const before = store.getState().manuscript === undefined;
       const confirmed = [];
       const text = await probe.readProjectFile(args.folder);
       await probe.importBackupText(text, args.folder, (backup, age, exists) => (confirmed.push(exists), true));
       const state = store.getState();
       const scene = state.manuscript.parts[0].chapters[0].scenes[0];
       const result = {
         before, confirmed, title: state.manuscript.project.title, content: scene.content,
         filePath: state.filePath, dirty: state.dirty, notice: state.notice,
         remembered: JSON.parse(localStorage.getItem('novel-app:projectPaths'))[state.currentProjectId],
       };
       await store.getState().renameScene(scene.id, 'Harbour');
       result.saved = await probe.saveProject();
       return result;`,
      { folder },
    );
    assert.deepEqual(opened, {
      before: true,
      confirmed: [false],
      title: 'The Harbour',
      content: scene,
      filePath: folder,
      dirty: false,
      notice: 'Opened The Harbour',
      remembered: folder,
      saved: true,
    });
    const backups = await readdir(join(folder, 'backups'));
    assert.equal(backups.length, 1);
    assert.match(backups[0], /^project\.json\.\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}-\d{3}Z\.bak$/);
    assert.deepEqual(await readFile(join(folder, 'backups', backups[0])), firstFile);
    assert.equal(JSON.parse(await readFile(join(folder, 'project.json'), 'utf8')).scenes[0].title, 'Harbour');
    await second.quit();
  },
};
