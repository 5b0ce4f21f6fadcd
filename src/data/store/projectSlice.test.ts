import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../records/db';
import { createProject } from '../operations/projects';
import { STORAGE_KEYS } from '../records/storage';
import { BOOK_ID, seedBook } from '../records/testSupport';
import { dateKey } from '../operations/wordHistory';
import { openBook, resetStore, state, treeOf } from './storeTestSupport';
import { useProjectStore } from './useProjectStore';

beforeEach(resetStore);
afterEach(() => {
  vi.unstubAllGlobals();
});

describe('load', () => {
  it('shows the start screen and forgets the remembered id when no project is stored', async () => {
    localStorage.setItem(STORAGE_KEYS.projectId, 'gone');
    await state().load();
    expect(state()).toMatchObject({ manuscript: undefined, loading: false, currentProjectId: undefined, projects: [] });
    expect(localStorage.getItem(STORAGE_KEYS.projectId)).toBeNull();
  });

  it('opens the remembered project, else the newest, and remembers it', async () => {
    await seedBook({ P: { C: ['S1'] } });
    await seedBook({ Q: { D: ['T1'] } }, 'older');
    await appDb.projects.update('older', { updatedAt: 0 });
    localStorage.setItem(STORAGE_KEYS.projectId, 'older');
    await state().load();
    expect(state().currentProjectId).toBe('older');
    // Opening stamped 'older' with today's word total; make the book the newest again.
    await appDb.projects.update('older', { updatedAt: 0 });
    localStorage.setItem(STORAGE_KEYS.projectId, 'gone');
    useProjectStore.setState({ currentProjectId: undefined });
    await state().load();
    expect(state().currentProjectId).toBe(BOOK_ID);
    expect(localStorage.getItem(STORAGE_KEYS.projectId)).toBe(BOOK_ID);
    expect(state().projects.map((p) => p.id)).toEqual([BOOK_ID, 'older']);
  });

  it('keeps the selected scene while it exists, else selects the first of the book', async () => {
    await openBook({ P: { C1: [], C2: ['S1', 'S2'] } });
    expect(state().selectedSceneId).toBe('S1');
    state().selectScene('S2');
    await state().load();
    expect(state().selectedSceneId).toBe('S2');
    await appDb.scenes.delete('S2');
    await state().load();
    expect(state().selectedSceneId).toBe('S1');
  });

  it('records today’s total in the word history without marking the project unsaved', async () => {
    await openBook({ P: { C: ['S1'] } });
    await appDb.scenes.update('S1', { wordCount: 250 });
    await state().load();
    const today = dateKey(new Date());
    expect((await appDb.projects.get(BOOK_ID))?.wordHistory).toEqual({ baseline: 0, days: { [today]: 250 } });
    expect(state().manuscript?.project.wordHistory?.days[today]).toBe(250);
    expect(state().dirty).toBe(false);
  });

  it('applies only the newest of overlapping loads', async () => {
    await openBook({ P: { C: ['S1'] } });
    const applied: (string | undefined)[] = [];
    const stop = useProjectStore.subscribe((now, before) => {
      if (now.manuscript !== before.manuscript) applied.push(now.manuscript?.parts[0]?.chapters[0]?.scenes[0]?.title);
    });
    await appDb.scenes.update('S1', { title: 'Renamed' });
    // The second is asked for while the first runs: the first's read is never applied.
    const first = state().load();
    const second = state().load();
    await Promise.all([first, second]);
    stop();
    expect(applied).toEqual(['Renamed']);
  });

  it('lets two actions interleave and shows both', async () => {
    await openBook({ P: { C: ['S1'] } });
    await Promise.all([state().addScene('C'), state().addPart('Second'), state().renameScene('S1', 'One')]);
    expect(treeOf().C).toHaveLength(2);
    expect(state().manuscript?.parts.map((p) => p.title)).toEqual(['P', 'Second']);
    expect(state().manuscript?.parts[0]?.chapters[0]?.scenes[0]?.title).toBe('One');
    expect(state().undoStack.map((e) => e.label).sort()).toEqual(['new part', 'new scene']);
  });
});

describe('opening and removing projects', () => {
  it('starts another project with an empty undo stack and only the Scene tab', async () => {
    await openBook({ P: { C: ['S1'] } });
    await state().addPart();
    state().openTab({ id: 'progress', label: 'Progress', kind: 'progress' });
    const other = await createProject('Other');
    await state().switchProject(other.id);
    expect(state()).toMatchObject({ undoStack: [], tabs: [{ id: 'scene' }], activeTabId: 'scene', currentProjectId: other.id });
    expect(state().manuscript?.project.title).toBe('Other');
  });

  it('creates a project and opens it', async () => {
    const id = await state().newProject('Fresh', 'Ann', 50000);
    expect(state().manuscript?.project).toMatchObject({ id, title: 'Fresh', author: 'Ann', targetWords: 50000 });
    expect(state().selectedSceneId).toBe(state().manuscript?.parts[0]?.chapters[0]?.scenes[0]?.id);
  });

  it('removes the open project and opens the newest remaining one', async () => {
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    await openBook({ P: { C: ['S1'] } });
    await state().removeProject(BOOK_ID);
    expect(state().currentProjectId).toBe('other');
    await state().removeProject('other');
    expect(state()).toMatchObject({ currentProjectId: undefined, manuscript: undefined });
  });

  it('stores an imported manuscript as a provisional project, and discards or keeps it', async () => {
    const scene = (title: string) => ({ title, content: '', wordCount: 3 });
    const id = await state().importManuscript({
      title: '',
      author: 'Ann',
      matter: [{ title: 'Dedication', content: '' }],
      parts: [
        { title: '', chapters: [{ title: 'One', scenes: [scene('Scene 1'), scene('Scene 2')] }] },
        { title: 'Book Two', chapters: [{ title: 'Two', scenes: [scene('Scene 1')] }] },
      ],
    });
    expect(state().currentProjectId).toBeUndefined();
    await state().switchProject(id);
    const manuscript = state().manuscript;
    expect(manuscript?.project).toMatchObject({ title: 'Imported manuscript', author: 'Ann', provisional: true });
    expect(manuscript?.parts.map((p) => [p.title, p.chapters.map((c) => [c.title, c.scenes.map((s) => s.wordCount)])])).toEqual([
      ['', [['One', [3, 3]]]],
      ['Book Two', [['Two', [3]]]],
    ]);
    expect(state().matter.map((m) => [m.position, m.title])).toEqual([['front', 'Dedication']]);
    await state().keepImport();
    expect(state().manuscript?.project.provisional).toBe(false);
    await state().discardImport();
    expect(state().currentProjectId).toBe(id);
    await appDb.projects.update(id, { provisional: true });
    await state().load();
    await state().discardImport();
    expect(state()).toMatchObject({ currentProjectId: undefined, notice: 'Import discarded.' });
  });

  it('keeps the default part, empty, for a manuscript without parts', async () => {
    const id = await state().importManuscript({ title: 'T', author: '', matter: [], parts: [] });
    await state().switchProject(id);
    expect(state().manuscript?.parts.map((p) => [p.title, p.chapters.length])).toEqual([['Part one', 0]]);
  });
});
