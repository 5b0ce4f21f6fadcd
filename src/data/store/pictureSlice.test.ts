import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { appDb } from '../records/db';
import { listMirroredImages } from '../pictures/imageMirror';
import { memoryShell } from '../folders/memoryShell';
import { setPictureCodec } from '../pictures/pictureCodec';
import type { Entity } from '../records/records';
import { fakeCodec, installXmlParser } from '../pictures/testPictures';
import { BOOK_ID, required } from '../records/testSupport';
import { findById } from '../operations/selectors';
import { FOLDER_FIRST_NOTICE } from './storeHelpers';
import { listProjectBackups, restoreBackupFile, writeProjectFolder } from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';
import { useProjectStore } from './useProjectStore';

installXmlParser();

const FOLDER = '/books/Book.novel';
const IMAGES = `${FOLDER}/images`;

function pickable(name: string): string {
  const path = `/pictures/${name}`;
  memoryShell.writeText(path, '<svg><path/></svg>');
  memoryShell.openAnswers.push(path);
  return path;
}

const imagesOnDisk = () => [...memoryShell.files.keys()].filter((p) => p.startsWith(IMAGES)).map((p) => p.slice(IMAGES.length + 1));
const entity = async (): Promise<Entity | undefined> => appDb.entities.get(state().selectedEntityId ?? '');

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  memoryShell.makeFolder(FOLDER);
  setPictureCodec(fakeCodec());
  await openBook({ P: { C: ['S1'] } });
  useProjectStore.setState({ filePath: FOLDER });
});
afterEach(() => {
  setPictureCodec(undefined);
  vi.unstubAllGlobals();
});

describe('the cover', () => {
  it('asks for the folder first', async () => {
    useProjectStore.setState({ filePath: undefined });
    await state().setCover();
    expect(state().notice).toBe(FOLDER_FIRST_NOTICE);
    expect(memoryShell.dialogOptions).toEqual([]);
  });

  it('replaces the cover, keeping the old picture until a save no longer names it, then clears it', async () => {
    pickable('first.svg');
    await state().setCover();
    const first = state().manuscript?.project.coverImage;
    expect(imagesOnDisk()).toEqual([first]);
    pickable('second.svg');
    await state().setCover();
    const second = state().manuscript?.project.coverImage;
    expect(imagesOnDisk().sort()).toEqual([first, second].sort());
    expect(state().dirty).toBe(true);
    expect(await writeProjectFolder(FOLDER)).toBe(true);
    expect(imagesOnDisk()).toEqual([second]);
    expect(await listMirroredImages(BOOK_ID)).toEqual([second]);
    await state().clearCover();
    expect(state().manuscript?.project.coverImage).toBeUndefined();
    // The project file this save backs up still names the cleared cover.
    expect(await writeProjectFolder(FOLDER)).toBe(true);
    expect(imagesOnDisk()).toEqual([second]);
  });

  it('changes nothing when the dialog is cancelled, and shows an import error', async () => {
    await state().setCover();
    expect(state()).toMatchObject({ dirty: false, notice: undefined });
    memoryShell.writeText('/pictures/old.bmp', 'BM');
    memoryShell.openAnswers.push('/pictures/old.bmp');
    await state().setCover();
    expect(state()).toMatchObject({ notice: 'Error: Unsupported image type: .bmp', dirty: false });
    expect(state().manuscript?.project.coverImage).toBeUndefined();
  });
});

describe('an entry’s pictures', () => {
  beforeEach(async () => {
    await state().addEntity('character');
  });

  it('adds gallery pictures, makes the portrait explicit and captions and removes them', async () => {
    const id = state().selectedEntityId ?? '';
    pickable('a.svg');
    await state().addEntityImage(id);
    pickable('b.svg');
    await state().addEntityImage(id);
    const stored = await entity();
    // The first picture serves as the portrait, and is named so from the second on.
    const portrait = stored?.portraitImage;
    expect(stored?.images).toHaveLength(1);
    expect(portrait).toBeDefined();
    const galleryName = stored?.images?.[0];
    const name = typeof galleryName === 'string' ? galleryName : (galleryName?.name ?? '');
    await state().setImageCaption(id, name, 'Harbour');
    expect((await entity())?.images).toEqual([{ name, caption: 'Harbour' }]);
    // The portrait is not a gallery picture: removing it here does nothing.
    await state().removeEntityImage(id, portrait ?? '');
    expect(imagesOnDisk()).toHaveLength(2);
    await state().removeEntityImage(id, name);
    expect((await entity())?.images).toEqual([]);
    expect(imagesOnDisk()).toHaveLength(2);
    await writeProjectFolder(FOLDER);
    expect(imagesOnDisk()).toEqual([portrait]);
  });

  it('replaces and clears the portrait, the gallery’s first picture taking its place', async () => {
    const id = state().selectedEntityId ?? '';
    await appDb.entities.update(id, { images: ['one.png', 'two.png'] });
    await state().load();
    pickable('face.svg');
    await state().setPortrait(id);
    const stored = await entity();
    expect(stored?.images).toEqual([{ name: 'two.png', caption: '' }]);
    const face = stored?.portraitImage;
    expect(imagesOnDisk()).toEqual([face]);
    await state().clearPortrait(id);
    const cleared = await entity();
    expect([cleared?.portraitImage, cleared?.images]).toEqual([undefined, [{ name: 'two.png', caption: '' }]]);
    expect(imagesOnDisk()).toEqual([face]);
    await writeProjectFolder(FOLDER);
    expect(imagesOnDisk()).toEqual([]);
  });

  it('finds a replaced portrait again when the backup that names it is restored', async () => {
    const id = state().selectedEntityId ?? '';
    pickable('old.svg');
    await state().setPortrait(id);
    const old = (await entity())?.portraitImage;
    await writeProjectFolder(FOLDER);
    pickable('new.svg');
    await state().setPortrait(id);
    await writeProjectFolder(FOLDER);
    const [previous] = await listProjectBackups();
    await restoreBackupFile(required(previous), () => true);
    expect(findById(state().entities, id)?.portraitImage).toBe(old);
    expect(imagesOnDisk()).toContain(old);
    expect(await listMirroredImages(BOOK_ID)).toContain(old);
  });
});

describe('a picture for a document', () => {
  it('imports it and answers its name without reloading', async () => {
    pickable('inline.svg');
    const before = state().manuscript;
    const name = await state().insertNoteImage();
    expect(imagesOnDisk()).toEqual([name]);
    expect(state().manuscript).toBe(before);
    useProjectStore.setState({ filePath: undefined });
    expect(await state().insertNoteImage()).toBeUndefined();
    expect(state().notice).toBe(FOLDER_FIRST_NOTICE);
  });
});
