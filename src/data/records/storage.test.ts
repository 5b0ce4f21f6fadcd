import { afterEach, describe, expect, it, vi } from 'vitest';

import {
  DEFAULT_BOOK_SECTIONS,
  STORAGE_KEYS,
  STORAGE_PREFIX,
  acceptStringList,
  acceptStringMap,
  readStoredJson,
  readStoredText,
  removeStored,
  writeStoredJson,
  writeStoredText,
} from './storage';
import { memoryStorage } from './testStorage';

function failingStorage(): Storage {
  const fail = () => {
    throw new DOMException('denied', 'SecurityError');
  };
  return { length: 0, clear: fail, getItem: fail, key: fail, removeItem: fail, setItem: fail };
}

describe('local storage', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('keeps every key under one prefix', () => {
    for (const key of Object.values(STORAGE_KEYS)) expect(key.startsWith(STORAGE_PREFIX)).toBe(true);
    expect(STORAGE_PREFIX).toBe('novel-app:');
  });

  it('round-trips text and JSON, and forgets a removed key', () => {
    vi.stubGlobal('localStorage', memoryStorage());
    writeStoredText(STORAGE_KEYS.projectId, 'abc');
    expect(readStoredText(STORAGE_KEYS.projectId)).toBe('abc');
    writeStoredJson(STORAGE_KEYS.bookSections, ['Paper']);
    expect(readStoredJson(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS, acceptStringList)).toEqual(['Paper']);
    removeStored(STORAGE_KEYS.projectId);
    expect(readStoredText(STORAGE_KEYS.projectId)).toBeUndefined();
  });

  it.each<[string, string | undefined, unknown]>([
    ['absent', undefined, {}],
    ['not JSON', '{oops', {}],
    ['the wrong shape', '[1,2]', {}],
    ['a map with odd members', '{"a":"/x","b":3}', { a: '/x' }],
  ])('reads %s as the default or the usable part', (_, stored, expected) => {
    const storage = memoryStorage();
    if (stored !== undefined) storage.setItem(STORAGE_KEYS.projectPaths, stored);
    vi.stubGlobal('localStorage', storage);
    expect(readStoredJson(STORAGE_KEYS.projectPaths, {}, acceptStringMap)).toEqual(expected);
  });

  it.each([
    ['missing', undefined],
    ['refusing access', failingStorage()],
  ])('never throws when storage is %s', (_, storage) => {
    vi.stubGlobal('localStorage', storage);
    expect(readStoredText(STORAGE_KEYS.theme)).toBeUndefined();
    expect(readStoredJson(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS, acceptStringList)).toBe(
      DEFAULT_BOOK_SECTIONS,
    );
    expect(() => {
      writeStoredText(STORAGE_KEYS.theme, 'x');
      writeStoredJson(STORAGE_KEYS.theme, { a: 1 });
      removeStored(STORAGE_KEYS.theme);
    }).not.toThrow();
  });

  it('drops a value that cannot be written as JSON instead of throwing', () => {
    const storage = memoryStorage();
    vi.stubGlobal('localStorage', storage);
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    writeStoredJson(STORAGE_KEYS.theme, cyclic);
    expect(storage.length).toBe(0);
  });
});
