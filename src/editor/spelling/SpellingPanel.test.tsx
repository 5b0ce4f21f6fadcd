// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../../data/folders/memoryShell')).shellModule);

import { appDb } from '../../data/records/db';
import { memoryShell } from '../../data/folders/memoryShell';
import { openBook, registerPendingTyping, resetStore, state } from '../../data/store/storeTestSupport';
import { useProjectStore } from '../../data/store/useProjectStore';
import { entityRecord, storedDoc } from '../../data/records/testSupport';
import { setSpellWorkerFactory } from './loadDictionary';
import { SpellingPanel } from './SpellingPanel';
import { SUGGESTIONS_FIRST_MS } from './useSpellCheck';
import { dictionaryServer, inPlaceWorker } from './testDictionary';

let server: ReturnType<typeof dictionaryServer>;

beforeEach(async () => {
  memoryShell.reset();
  await resetStore();
  await openBook({ 'Part one': { Harbour: ['S1', 'S2'] } });
  await appDb.scenes.update('S1', { content: storedDoc('Seperate tides came in. Mara’s boat left seperate quays.', 'Vexhound barked at the recieve.') });
  await appDb.scenes.update('S2', { content: storedDoc('Then seperate rain.') });
  await appDb.entities.add(entityRecord('e1', 'Mara Quillon', ['Vexhound']));
  await state().load();
  server = dictionaryServer([]);
  setSpellWorkerFactory(inPlaceWorker(server.fetchText, { count: 0 }));
});
afterEach(cleanup);

const button = (name: string | RegExp) => screen.getByRole('button', { name });

async function checkSpelling(summary: string) {
  fireEvent.click(button('Check spelling'));
  await screen.findByText(summary);
}

describe('SpellingPanel', () => {
  it('reports the flagged words, walks an expanded word’s occurrences, and replaces it with one undo step', async () => {
    render(<SpellingPanel />);
    expect(screen.getByText(/^Nothing yet\./)).toBeTruthy();
    await checkSpelling('17 words checked · 2 to look at');
    expect(button(/^Seperate\s*3$/)).toBeTruthy();

    fireEvent.click(button(/^Seperate/));
    expect(await screen.findByRole('button', { name: 'Separate' })).toBeTruthy();
    await waitFor(() => { expect(state().activeMatch).toMatchObject({ documentId: 'S1', index: 0 }); });
    expect(state()).toMatchObject({ searchQuery: 'Seperate', searchWholeWord: true, searchCaseSensitive: false, selectedSceneId: 'S1' });
    expect(screen.getByText('1 of 3')).toBeTruthy();
    fireEvent.click(button('Next occurrence'));
    expect(state().activeMatch).toMatchObject({ documentId: 'S1', index: 1 });
    fireEvent.click(button('Next occurrence'));
    expect(state().activeMatch).toMatchObject({ documentId: 'S2', index: 0 });
    expect(state().selectedSceneId).toBe('S2');
    fireEvent.click(button('Next occurrence'));
    expect(screen.getByText('1 of 3')).toBeTruthy();
    fireEvent.click(button('Previous occurrence'));
    expect(screen.getByText('3 of 3')).toBeTruthy();

    fireEvent.click(button('Separate'));
    await waitFor(() => { expect(state().notice).toBe('Replaced 3 occurrences.'); });
    expect(screen.getByText('17 words checked · 1 to look at')).toBeTruthy();
    expect((await appDb.scenes.get('S2'))?.content).toContain('Then Separate rain.');
    await act(async () => { await state().undo(); });
    expect((await appDb.scenes.get('S2'))?.content).toContain('Then seperate rain.');
  });

  it('goes to an expanded word once, never over a step the author took first', async () => {
    render(<SpellingPanel />);
    await checkSpelling('17 words checked · 2 to look at');
    fireEvent.click(button(/^Seperate/));
    fireEvent.click(button('Next occurrence'));
    expect(state().activeMatch).toMatchObject({ documentId: 'S1', index: 1 });
    expect(await screen.findByRole('button', { name: 'Separate' })).toBeTruthy();
    await act(() => new Promise((resolve) => setTimeout(resolve, SUGGESTIONS_FIRST_MS + 50)));
    expect(state().activeMatch).toMatchObject({ documentId: 'S1', index: 1 });
    expect(screen.getByText('2 of 3')).toBeTruthy();
  });

  it('replaces with the author’s own text on Enter', async () => {
    render(<SpellingPanel />);
    await checkSpelling('17 words checked · 2 to look at');
    fireEvent.click(button('recieve'));
    const field = screen.getByRole('textbox', { name: 'Replace “recieve” with your own text' });
    expect(button('Replace')).toHaveProperty('disabled', true);
    fireEvent.change(field, { target: { value: '  receipt ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await waitFor(() => { expect(state().notice).toBe('Replaced 1 occurrence.'); });
    expect((await appDb.scenes.get('S1'))?.content).toContain('at the receipt.');
  });

  it('allows a word into the book’s dictionary, and flags it again once removed', async () => {
    render(<SpellingPanel />);
    await checkSpelling('17 words checked · 2 to look at');
    fireEvent.click(button('recieve'));
    fireEvent.click(button('Always allow'));
    await waitFor(() => { expect(state().notice).toBe('Added “recieve” to this book’s dictionary.'); });
    expect(state().manuscript?.project.dictionary).toEqual(['recieve']);
    expect(screen.getByText('This book’s words · 1')).toBeTruthy();
    await checkSpelling('17 words checked · 1 to look at');

    fireEvent.click(button(/^Seperate/));
    fireEvent.click(button('Not now'));
    expect(screen.getByText('17 words checked · nothing to report')).toBeTruthy();

    fireEvent.click(button('Remove recieve from the dictionary'));
    await waitFor(() => { expect(state().notice).toBe('Removed “recieve”. It will be flagged again next time.'); });
    await checkSpelling('17 words checked · 2 to look at');
  });

  it('shows a failed dictionary load and loads again at the next check', async () => {
    server = dictionaryServer([503, 200]);
    setSpellWorkerFactory(inPlaceWorker(server.fetchText, { count: 0 }));
    render(<SpellingPanel />);
    fireEvent.click(button('Check spelling'));
    await waitFor(() => { expect(state().notice).toBe('Error: Could not load the dictionary (503)'); });
    expect(button('Check spelling')).toHaveProperty('disabled', false);
    await checkSpelling('17 words checked · 2 to look at');
  });

  it('checks the open scene with its last typing written first', async () => {
    const unregister = registerPendingTyping(async () => {
      await appDb.scenes.update('S2', { content: storedDoc('Then seperate zzyzx.') });
      await state().load();
    });
    render(<SpellingPanel />);
    await checkSpelling('17 words checked · 3 to look at');
    unregister();
  });

  it('checks only the chosen chapter or scene, offered while a scene is selected', async () => {
    act(() => { useProjectStore.setState({ selectedSceneId: undefined }); });
    render(<SpellingPanel />);
    expect(button('This scene')).toHaveProperty('disabled', true);
    expect(button('This chapter')).toHaveProperty('disabled', true);
    act(() => { state().selectScene('S2'); });
    fireEvent.click(button('This scene'));
    await checkSpelling('3 words checked · 1 to look at');
  });
});
