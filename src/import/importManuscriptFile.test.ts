import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { appDb } from '../data/records/db';
import { memoryShell, shellModule } from '../data/folders/memoryShell';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { BOOK_ID } from '../data/records/testSupport';
import { makeDocx, para } from './docxFixture';
import { FINISH_IMPORT_FIRST, UNREADABLE_PREFIX, fileNameOfPath, importManuscriptFile } from './importManuscriptFile';
import { TRACKED_CHANGES_MESSAGE } from './readDocxManuscript';
import { DOCX_LIMIT_BYTES, MARKDOWN_LIMIT_BYTES } from './manuscriptFormat';
import { CODE_WARNING } from './readMarkdownManuscript';

const NOVEL = ['The Flood', '', 'by Ann Lee', '', '# Chapter One', '', 'Rain fell.', '', '* * *', '', 'It kept falling.', '', '```', 'let x = 1;', '```', '', '# Chapter Two', '', 'Dry at last.', ''].join('\n');

function offer(path: string, bytes: Uint8Array | string) {
  memoryShell.files.set(path, typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes);
  memoryShell.openAnswers.push(path);
}

const chapterTitles = () => state().manuscript?.parts.flatMap((p) => p.chapters.map((c) => `${c.title}:${String(c.scenes.length)}`));

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ P: { C: ['S1'] } });
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('importManuscriptFile', () => {
  it('opens the manuscript as a provisional project with its name and warnings', async () => {
    offer('/home/ann/Drafts/flood.MD', NOVEL);
    await importManuscriptFile();
    expect(memoryShell.dialogOptions).toEqual([{ filters: [{ name: 'Manuscript', extensions: ['docx', 'md', 'markdown'] }] }]);
    const project = state().manuscript?.project;
    expect(project).toMatchObject({ title: 'The Flood', author: 'Ann Lee', provisional: true });
    expect(project?.id).not.toBe(BOOK_ID);
    expect(chapterTitles()).toEqual(['Chapter One:2', 'Chapter Two:1']);
    expect(state()).toMatchObject({ importedFrom: 'flood.MD', importWarnings: [CODE_WARNING], notice: undefined });
  });

  it('keeps the provisional flag over a restart, but not the file name or warnings', async () => {
    offer('/tmp/flood.md', NOVEL);
    await importManuscriptFile();
    const id = state().currentProjectId;
    useProjectStore.setState(useProjectStore.getInitialState(), true);
    await state().load();
    expect(state().currentProjectId).toBe(id);
    expect(state().manuscript?.project.provisional).toBe(true);
    expect(state()).toMatchObject({ importedFrom: '', importWarnings: [] });
  });

  it('refuses a second import while one is being arranged, before any dialog', async () => {
    offer('/tmp/flood.md', NOVEL);
    await importManuscriptFile();
    memoryShell.dialogOptions.length = 0;
    offer('/tmp/other.md', NOVEL);
    await importManuscriptFile();
    expect(memoryShell.dialogOptions).toEqual([]);
    expect(state().notice).toBe(FINISH_IMPORT_FIRST);
  });

  it('leaves everything as it was when the dialog is cancelled', async () => {
    memoryShell.openAnswers.push(null);
    await importManuscriptFile();
    expect(state()).toMatchObject({ currentProjectId: BOOK_ID, importedFrom: '', notice: undefined });
  });

  it.each([
    ['tracked changes', 'C:\\Books\\draft.docx', async () => makeDocx(para('Kept') + '<w:p><w:ins w:id="1" w:author="A"><w:r><w:t>new</w:t></w:r></w:ins></w:p>'), TRACKED_CHANGES_MESSAGE],
    ['a file that is no Word file', '/b/draft.docx', () => Promise.resolve(new TextEncoder().encode('plain words')), expect.stringMatching(/zip/i)],
    ['a Markdown file over its limit', '/b/draft.md', () => Promise.resolve(new Uint8Array(MARKDOWN_LIMIT_BYTES + 1)), 'The file is larger than 20 MB, more than an import can take.'],
  ])('shows a notice for %s and leaves no project behind', async (_name, path, bytes, message) => {
    offer(path, await bytes());
    await importManuscriptFile();
    expect(state().notice?.startsWith(UNREADABLE_PREFIX)).toBe(true);
    expect(state().notice?.slice(UNREADABLE_PREFIX.length)).toEqual(message);
    expect(state()).toMatchObject({ currentProjectId: BOOK_ID, importedFrom: 'draft.' + (path.endsWith('md') ? 'md' : 'docx') });
    expect(await appDb.projects.count()).toBe(1);
  });

  it('stores matter after the first chapter as back matter', async () => {
    offer('/tmp/m.md', 'Dedication\n\nFor A.\n\n# One\n\nText.\n\nAcknowledgements\n\nThanks.\n');
    await importManuscriptFile();
    expect(state().matter.map((m) => `${m.position}:${m.title}`).sort()).toEqual(['back:Acknowledgements', 'front:Dedication']);
  });

  it('reads a Word file into chapters', async () => {
    const styles = { Heading1: 'heading 1' };
    offer('/tmp/book.docx', await makeDocx(para('One', { style: 'Heading1' }) + para('First words here.') + para('Two', { style: 'Heading1' }) + para('More.'), { styles }));
    await importManuscriptFile();
    expect(chapterTitles()).toEqual(['One:1', 'Two:1']);
    expect(state().manuscript?.project.title).toBe('Imported manuscript');
  });

  it.each([
    ['/b/draft.md', MARKDOWN_LIMIT_BYTES, 'The file is larger than 20 MB, more than an import can take.'],
    ['/b/draft.docx', DOCX_LIMIT_BYTES, 'The file is larger than 100 MB, more than an import can take.'],
  ])('asks the shell to refuse %s over its limit by its size, before reading it', async (path, limit, message) => {
    const read = vi.spyOn(shellModule.fs, 'readFile');
    offer(path, new Uint8Array(limit + 1));
    await importManuscriptFile();
    expect(read).toHaveBeenCalledExactlyOnceWith(path, { maxBytes: limit });
    expect(state().notice).toBe(UNREADABLE_PREFIX + message);
  });
});

describe('fileNameOfPath', () => {
  it.each([['/a/b/c.md', 'c.md'], ['C:\\x\\y.docx', 'y.docx'], ['plain.md', 'plain.md']])('%s', (path, name) => {
    expect(fileNameOfPath(path)).toBe(name);
  });
});
