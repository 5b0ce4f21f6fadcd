// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../../data/folders/memoryShell')).shellModule);

import { appDb } from '../../data/records/db';
import { memoryShell } from '../../data/folders/memoryShell';
import { openBook, registerPendingTyping, resetStore, state } from '../../data/store/storeTestSupport';
import { storedDoc } from '../../data/records/testSupport';
import { NO_RESULTS } from './searchResults';
import { SearchPanel } from './SearchPanel';
import { SearchResultList } from './SearchResultList';

beforeEach(async () => {
  memoryShell.reset();
  await resetStore();
  await openBook({ 'Part one': { Harbour: ['S1', 'S2'], Storm: ['S3'] } });
  await appDb.scenes.update('S1', { content: storedDoc('The harbour at dawn. Harbourmaster Zoë.', 'One harbour, two harbour, three harbour, four harbour.') });
  await appDb.scenes.update('S2', { title: 'Harbour walk', content: storedDoc('Nothing to find.') });
  await appDb.scenes.update('S3', { content: storedDoc('A storm over the harbour.') });
  await state().load();
});
afterEach(cleanup);

const field = () => screen.getByRole('textbox', { name: 'Find in manuscript' });
const button = (name: string | RegExp) => screen.getByRole('button', { name });

function search(text: string) {
  fireEvent.change(field(), { target: { value: text } });
  fireEvent.keyDown(field(), { key: 'Enter' });
}

describe('SearchPanel', () => {
  it('runs the query on Enter only, lists places and counts, and opens a match', async () => {
    render(<SearchPanel />);
    expect(document.activeElement).toBe(field());
    fireEvent.change(field(), { target: { value: 'harbour' } });
    expect(state().searchQuery).toBe('');
    expect(screen.queryByText('Scenes')).toBeNull();

    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(state().searchQuery).toBe('harbour');
    await screen.findByText('8 in 4 places');
    expect(screen.getByText('Chapter and part titles')).toBeTruthy();
    expect(screen.getByText('Show 2 more in this scene')).toBeTruthy();
    expect(screen.getByText('1 in the title')).toBeTruthy();

    fireEvent.click(button('Show 2 more in this scene'));
    expect(screen.queryByText('Show 2 more in this scene')).toBeNull();
    const snippets = screen.getAllByRole('button', { name: /harbour/ }).filter((b) => b.textContent.startsWith('…'));
    fireEvent.click(snippets[1] as HTMLElement);
    expect(state().activeMatch).toMatchObject({ documentId: 'S1', index: 1 });
    expect(state().selectedSceneId).toBe('S1');

    fireEvent.click(button('Whole word'));
    await screen.findByText('9 in 4 places');
  });

  it('clears field and query with Escape and with the clear button, and says when nothing matches', async () => {
    render(<SearchPanel />);
    search('kraken');
    await screen.findByText('No matches.');
    fireEvent.keyDown(field(), { key: 'Escape' });
    expect(field()).toHaveProperty('value', '');
    expect(state().searchQuery).toBe('');
    expect(screen.queryByText('No matches.')).toBeNull();

    search('storm');
    fireEvent.click(button('Clear search'));
    expect(state().searchQuery).toBe('');
    expect(document.activeElement).toBe(field());
    expect(button('Search')).toHaveProperty('disabled', true);
  });

  it('counts for Replace all what the editor holds but has not written yet', async () => {
    render(<SearchPanel />);
    search('harbour');
    await screen.findByText('8 in 4 places');
    // Typed a moment ago in the open scene, still waiting for its autosave.
    let typed = true;
    const unregister = registerPendingTyping(async () => {
      if (!typed) return;
      typed = false;
      await state().patchScene('S2', { content: storedDoc('Nothing to find. A harbour now.') });
    });
    fireEvent.click(button('Replace'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Replace with' }), { target: { value: 'port' } });
    fireEvent.click(button('Replace all 8'));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('9 matches across 4 places will become "port". You can undo this.')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Confirm' }));
    await screen.findByText('No matches.');
    expect(state().notice).toBe('Replaced 9 in 4 places.');
    unregister();
  });

  it('asks again when typing that came in while the question was open changed the count, and replaces what it asked', async () => {
    render(<SearchPanel />);
    search('harbour');
    await screen.findByText('8 in 4 places');
    let typed: string | undefined;
    const unregister = registerPendingTyping(async () => {
      if (typed === undefined) return;
      const content = storedDoc(typed);
      typed = undefined;
      await state().patchScene('S2', { content });
    });
    fireEvent.click(button('Replace'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Replace with' }), { target: { value: 'port' } });
    fireEvent.click(button('Replace all 8'));
    const first = await screen.findByRole('dialog');
    expect(within(first).getByText('8 matches across 4 places will become "port". You can undo this.')).toBeTruthy();

    typed = 'Nothing to find. A harbour now, a harbour then.';
    fireEvent.click(within(first).getByRole('button', { name: 'Confirm' }));
    const again = await screen.findByText('10 matches across 4 places will become "port". You can undo this.');
    expect((await appDb.scenes.get('S1'))?.content).toContain('harbour');
    fireEvent.click(within(again.closest('[role="dialog"]') as HTMLElement).getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(state().notice).toBe('Replaced 10 in 4 places.'); });
    expect((await appDb.scenes.get('S2'))?.content).toBe(storedDoc('Nothing to find. A port now, a port then.'));
    unregister();
  });

  it('replaces everything found after the confirmation, with one undo step', async () => {
    render(<SearchPanel />);
    search('harbour');
    await screen.findByText('8 in 4 places');
    fireEvent.click(button('Replace'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Replace with' }), { target: { value: 'dock' } });
    // Hidden and shown again, the field is empty and so is what it would replace with.
    fireEvent.click(button('Replace'));
    fireEvent.click(button('Replace'));
    fireEvent.click(button('Replace all 8'));
    expect(within(await screen.findByRole('dialog')).getByText('8 matches across 4 places will be deleted. You can undo this.')).toBeTruthy();
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Cancel' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Replace with' }), { target: { value: 'port' } });

    fireEvent.click(button('Replace all 8'));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('8 matches across 4 places will become "port". You can undo this.')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    expect((await appDb.scenes.get('S2'))?.title).toBe('Harbour walk');

    fireEvent.click(button('Replace all 8'));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Confirm' }));
    await waitFor(() => { expect(state().notice).toBe('Replaced 8 in 4 places.'); });
    expect((await appDb.scenes.get('S2'))?.title).toBe('port walk');
    expect((await appDb.chapters.get('Harbour'))?.title).toBe('port');
    await screen.findByText('No matches.');

    await act(async () => { await state().undo(); });
    expect((await appDb.scenes.get('S2'))?.title).toBe('Harbour walk');
    expect((await appDb.scenes.get('S3'))?.content).toContain('the harbour');
  });

  it('replaces one match, and says so when the match has gone', async () => {
    render(<SearchPanel />);
    search('storm');
    await screen.findByText('2 in 2 places');
    fireEvent.click(button('Replace'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Replace with' }), { target: { value: 'gale' } });
    await appDb.scenes.update('S3', { content: storedDoc('Calm now.') });
    fireEvent.click(button('Replace this one'));
    await waitFor(() => { expect(state().notice).toBe('That match is no longer there. Search again.'); });

    await act(async () => { await state().load(); });
    search('Harbourmaster');
    fireEvent.click(await screen.findByRole('button', { name: 'Replace this one' }));
    await waitFor(() => { expect(screen.getByText('No matches.')).toBeTruthy(); });
    expect((await appDb.scenes.get('S1'))?.content).toContain('gale Zoë');
  });
});

describe('SearchResultList', () => {
  it('draws the first 100 scenes and names how many more there are', () => {
    const scenes = Array.from({ length: 150 }, (_, i) => ({
      sceneId: `s${String(i)}`, sceneTitle: `Scene ${String(i)}`, chapterId: 'c', chapterTitle: '',
      matches: [{ before: 'a ', text: 'word', after: ' b' }], titleMatches: 0, synopsisMatches: 0, total: 1,
    }));
    render(<SearchResultList results={{ ...NO_RESULTS, scenes, total: 150, places: 150 }} searchKey="word" queryRun replaceMode={false} busy={false} onReplaceOne={() => {}} />);
    expect(screen.getByRole('button', { name: /^Scene 99\b/ })).toBeTruthy();
    expect(screen.queryByRole('button', { name: /^Scene 100\b/ })).toBeNull();
    expect(screen.getByText('and 50 more scenes — narrow the search to see them')).toBeTruthy();
  });
});
