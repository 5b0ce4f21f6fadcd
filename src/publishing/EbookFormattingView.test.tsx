// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { appDb } from '../data/records/db';
import { memoryShell } from '../data/folders/memoryShell';
import { STORAGE_KEYS } from '../data/records/storage';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { EbookFormattingView } from './EbookFormattingView';
import { doc, image, p } from './testBook';

beforeEach(async () => {
  memoryShell.reset();
  await resetStore();
  localStorage.clear();
  await openBook({ 'Part one': { Arrival: ['S1', 'S2'], Storm: ['S3'] } });
  await appDb.scenes.update('S1', { content: doc(p('First scene.'), image('map.png'), image('rose.png', '  ')), status: 'done', wordCount: 2 });
  await appDb.scenes.update('S2', { content: 'Second scene.', status: 'done', wordCount: 2 });
  await appDb.scenes.update('S3', { content: 'Rain fell.', status: 'todo', wordCount: 2 });
  await state().load();
});
afterEach(cleanup);

const button = (name: string) => screen.getByRole<HTMLButtonElement>('button', { name });
const frame = () => screen.getByTitle('Book preview');

describe('EbookFormattingView', () => {
  it('counts the book and names the undescribed pictures', () => {
    render(<EbookFormattingView />);
    expect(screen.getByText(/6 words · 2 chapters · \d+ sections/)).toBeTruthy();
    const warning = screen.getByText('2 pictures undescribed');
    expect(warning.getAttribute('title')).toBe('No description for a screen reader: map.png, rose.png');
  });

  it('shows nothing to format, with Read and Export disabled, when every scene is left out', () => {
    render(<EbookFormattingView />);
    act(() => { state().setBookContent({ skipStatuses: ['done', 'todo'] }); });
    expect(screen.getByText('Nothing to format')).toBeTruthy();
    expect(screen.queryByTitle('Book preview')).toBeNull();
    expect(button('Read').disabled).toBe(true);
    expect(button('Export epub').disabled).toBe(true);
  });

  it.each([
    ['an unknown stored device', 'watch', 'E-reader', '560px'],
    ['Fill pane', 'fill', 'Fill pane', ''],
  ])('sizes the preview for %s', (_name, stored, pressed, width) => {
    localStorage.setItem(STORAGE_KEYS.previewDevice, stored);
    render(<EbookFormattingView />);
    expect(button(pressed).getAttribute('aria-pressed')).toBe('true');
    expect(frame().style.maxWidth).toBe(width);
  });

  it('stores the device chosen', () => {
    render(<EbookFormattingView />);
    fireEvent.click(button('Phone'));
    expect(localStorage.getItem(STORAGE_KEYS.previewDevice)).toBe('phone');
    expect(frame().style.maxWidth).toBe('400px');
    expect(frame().getAttribute('sandbox')).toBe('allow-same-origin');
  });

  it('opens the reader over the window and closes it with Escape', () => {
    render(<EbookFormattingView />);
    fireEvent.click(button('Read'));
    const reader = screen.getByRole('dialog', { name: 'Reader preview' });
    expect(reader.textContent).toContain('Contents');
    for (const group of ['Screen', 'Reader text']) {
      const pressed = within(screen.getByRole('group', { name: group })).getByRole('button', { pressed: true });
      expect(pressed.textContent).toBe('Medium');
    }
    expect(within(reader).getByRole('button', { name: 'Arrival' })).toBeTruthy();
    expect(document.activeElement?.getAttribute('aria-label')).toBe('Close the reader preview');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(button('Read'));
  });

  // The book's two pictures are in no folder: left out, and named.
  const leftOut = 'Some pictures were left out of the book: \u201cmap.png\u201d (not found), \u201crose.png\u201d (not found).';
  it.each([
    ['a saved file', '/out/Book.epub', `Exported to /out/Book.epub. ${leftOut}`],
    ['a cancelled dialog', null, `Exported. ${leftOut}`],
  ])('exports the EPUB to %s and says so', async (_name, answer, notice) => {
    memoryShell.folders.add('/out');
    memoryShell.saveAnswers.push(answer);
    const fonts = vi.spyOn(globalThis, 'fetch').mockImplementation(() => Promise.resolve(new Response(new Uint8Array([1, 2, 3]))));
    render(<EbookFormattingView />);
    fireEvent.click(button('Export epub'));
    expect(screen.getByRole('button', { name: 'Exporting…' })).toBeTruthy();
    await waitFor(() => { expect(state().notice).toBe(notice); });
    expect(button('Export epub').disabled).toBe(false);
    fonts.mockRestore();
  });

  it('shows a failed write as its notice and gives the button back', async () => {
    memoryShell.folders.add('/out');
    memoryShell.saveAnswers.push('/out/Book.epub');
    memoryShell.failWith = (op) => (op === 'writeFile' ? 'Permission denied: /out/Book.epub' : undefined);
    const fonts = vi.spyOn(globalThis, 'fetch').mockImplementation(() => Promise.reject(new Error('offline')));
    render(<EbookFormattingView />);
    fireEvent.click(button('Export epub'));
    await waitFor(() => { expect(state().notice).toBe('Permission denied: /out/Book.epub'); });
    expect(button('Export epub').disabled).toBe(false);
    fonts.mockRestore();
  });
});
