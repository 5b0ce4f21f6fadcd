// @vitest-environment jsdom
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { memoryShell } from '../data/folders/memoryShell';
import { rememberProjectFolder } from '../data/folders/projectPaths';
import { hasUnsavedChanges, noteUnsavedChange } from '../data/folders/unsavedChanges';
import { BOOK_ID } from '../data/records/testSupport';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectFolderCheck } from './useProjectFolderCheck';

const FOLDER = '/home/ann/Salt.novel';
const CHANGED_AT = Date.parse('2025-03-02T14:00:00.000Z');

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ p1: { c1: ['s1'] } });
  rememberProjectFolder(BOOK_ID, FOLDER);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('a project with changes its folder does not have, as it opens', () => {
  it.each([
    ['older than the change: unsaved', '2025-03-02T13:00:00.000Z', true],
    ['written elsewhere after the change: not unsaved', '2025-03-02T15:00:00.000Z', false],
  ])('with a folder file %s', async (_, exportedAt, dirty) => {
    noteUnsavedChange(BOOK_ID, CHANGED_AT);
    memoryShell.writeText(`${FOLDER}/project.json`, JSON.stringify({ exportedAt, project: { id: BOOK_ID } }));
    renderHook(() => { useProjectFolderCheck(); });
    expect(state()).toMatchObject({ filePath: FOLDER, dirty: true });
    await waitFor(() => { expect(memoryShell.calls.some((c) => c.op === 'readTextFile')).toBe(true); });
    // The answer of the read is applied within a turn of the event loop.
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(state().dirty).toBe(dirty);
    // The app still holds changes the file lacks; the question before replacing says so.
    expect(hasUnsavedChanges(BOOK_ID)).toBe(true);
  });
});
