import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import {
  baseName,
  joinFolderPath,
  loadProjectPaths,
  projectFilePath,
  projectFolderName,
  rememberProjectFolder,
  rememberedProjectFolder,
  safeFileName,
} from './projectPaths';
import { STORAGE_KEYS } from '../records/storage';
import { memoryStorage } from '../records/testStorage';

describe('joining folder paths', () => {
  it.each([
    ['/home/me/Book.novel', ['project.json'], '/home/me/Book.novel/project.json'],
    ['/home/me/Book.novel/', ['/images/', 'a.png'], '/home/me/Book.novel/images/a.png'],
    ['C:\\Books\\Book.novel\\', ['project.json'], 'C:\\Books\\Book.novel\\project.json'],
    ['C:\\Books\\Book.novel', ['images/', '\\a.png'], 'C:\\Books\\Book.novel\\images\\a.png'],
    ['/home/me', ['', '//', 'b'], '/home/me/b'],
    ['/', ['project.json'], '/project.json'],
  ])('%s + %j', (first, rest, expected) => {
    expect(joinFolderPath(first, ...rest)).toBe(expected);
  });

  it('keeps the folder of a backslash path with exactly one backslash before project.json', () => {
    expect(projectFilePath('D:\\Novels\\Storm.novel\\')).toBe('D:\\Novels\\Storm.novel\\project.json');
  });
});

describe('folder names', () => {
  it.each([
    ['/home/me/The Storm.novel', 'The Storm'],
    ['/home/me/The Storm.novel/', 'The Storm'],
    ['C:\\Books\\Storm.novel', 'Storm'],
    ['/home/me/Notes', 'Notes'],
    ['/home/me/a.novel.novel', 'a.novel'],
  ])('%s shows as %s', (folder, name) => {
    expect(projectFolderName(folder)).toBe(name);
  });

  it('takes the base name after either separator', () => {
    expect(baseName('C:\\Books\\Storm.novel')).toBe('Storm.novel');
  });

  it.each([
    ['My Book: Part 1?', 'My Book Part 1'],
    ['', 'Untitled'],
    ['  ?*<>|  ', 'Untitled'],
    ['A/B\\C "quoted"', 'ABC quoted'],
    ['Tabs\tand\n\nlines', 'Tabs and lines'],
  ])('the title %j is proposed as %j', (title, safe) => {
    expect(safeFileName(title)).toBe(safe);
  });
});

describe('remembered folders', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', memoryStorage());
  });
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('keeps a folder per project and adds to the map', () => {
    rememberProjectFolder('a', '/books/A.novel');
    rememberProjectFolder('b', '/books/B.novel');
    rememberProjectFolder('a', '/moved/A.novel');
    expect(loadProjectPaths()).toEqual({ a: '/moved/A.novel', b: '/books/B.novel' });
    expect(rememberedProjectFolder('b')).toBe('/books/B.novel');
    expect(rememberedProjectFolder('toString')).toBeUndefined();
  });

  it('reads an unreadable entry as no folders', () => {
    localStorage.setItem(STORAGE_KEYS.projectPaths, '{not json');
    expect(loadProjectPaths()).toEqual({});
    expect(rememberedProjectFolder('a')).toBeUndefined();
  });
});
