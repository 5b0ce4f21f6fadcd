import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { memoryShell } from '../data/folders/memoryShell';
import { listMirroredImages } from '../data/pictures/imageMirror';
import { setPictureCodec } from '../data/pictures/pictureCodec';
import { fakeCodec, installXmlParser } from '../data/pictures/testPictures';
import { importProjectFile } from '../data/store/projectFileActions';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { BOOK_ID } from '../data/records/testSupport';
import { chooseBookArt, chooseChapterArt, chooseCustomOrnament } from './printArtwork';

installXmlParser();

const FOLDER = '/books/Book.novel';
const MB = 1024 * 1024;
const DRAWING = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4"/></svg>';

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  memoryShell.makeFolder(FOLDER);
  setPictureCodec(fakeCodec());
  await openBook({ P: { C: ['S1'] } });
  useProjectStore.setState({ filePath: FOLDER });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  setPictureCodec(undefined);
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const yes = () => true;
const picturesWritten = () => [...memoryShell.files.keys()].filter((path) => path.startsWith(`${FOLDER}/images/`));

// Every dialog through which the author picks a file, with the bound of what
// it takes and the extension it asks for.
const PICKERS: [string, string, number, () => Promise<unknown>][] = [
  ['an old project file', 'json', 512, () => importProjectFile(yes)],
  ['a picture for the open document', 'png', 100, () => state().insertNoteImage()],
  ['the cover', 'jpg', 100, () => state().setCover()],
  ['a custom ornament', 'svg', 1, () => chooseCustomOrnament('scene')],
  ['the chapter-opener artwork', 'png', 100, () => chooseBookArt('chapterArt')],
  ["a chapter's own facing picture", 'png', 100, () => chooseChapterArt('C', 'verso')],
];

describe('a file picked in a dialog', () => {
  it.each(PICKERS)('%s is refused by its size before any of it is read', async (_what, extension, limitMb, pick) => {
    const path = `/home/ann/huge.${extension}`;
    memoryShell.writeText(path, extension === 'json' ? '{}' : DRAWING);
    memoryShell.sizes.set(path, limitMb * MB + 1);
    memoryShell.openAnswers.push(path);
    const projectBefore = state().manuscript?.project;
    await pick();
    expect(state().notice).toMatch(new RegExp(`^(Error: )?${path} is too large to open \\(${String(limitMb)} MB\\)$`));
    expect(picturesWritten()).toEqual([]);
    expect(await listMirroredImages(BOOK_ID)).toEqual([]);
    expect(state().manuscript?.project).toEqual(projectBefore);
  });

  it.each(PICKERS)('%s that is no regular file is refused at once', async (_what, extension, _limit, pick) => {
    const path = `/home/ann/odd.${extension}`;
    memoryShell.folders.add(path);
    memoryShell.openAnswers.push(path);
    await pick();
    expect(state().notice).toMatch(new RegExp(`^(Error: )?${path}: not a regular file$`));
    expect(picturesWritten()).toEqual([]);
  });

  it('is taken at its bound', async () => {
    const path = '/home/ann/ornament.svg';
    memoryShell.writeText(path, DRAWING);
    memoryShell.sizes.set(path, MB);
    memoryShell.openAnswers.push(path);
    await chooseCustomOrnament('scene');
    expect(state().notice).toBeUndefined();
    expect(picturesWritten()).toHaveLength(1);
  });
});
