// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { appDb } from '../data/records/db';
import { memoryShell } from '../data/folders/memoryShell';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { BookContentPanel } from './BookContentPanel';
import { CompileIncludePanel } from './CompileIncludePanel';
import { CompileView } from './CompileView';

beforeEach(async () => {
  memoryShell.reset();
  await resetStore();
  await openBook({ 'Part one': { Arrival: ['S1', 'S2'], Storm: ['S3'] } });
  const scenes: [string, string, 'todo' | 'done', number][] = [
    ['S1', 'First scene.', 'done', 2], ['S2', 'Second *scene*.', 'todo', 2], ['S3', 'Rain fell.', 'done', 2],
  ];
  for (const [id, content, status, wordCount] of scenes) await appDb.scenes.update(id, { content, status, wordCount });
  await state().load();
});
afterEach(cleanup);

const button = (name: string | RegExp) => screen.getByRole('button', { name });

describe('CompileView', () => {
  it('shows the Markdown and the counts, and the Word card after switching format', () => {
    render(<CompileView />);
    expect(screen.getByText('6 words · 2 chapters · 3 scenes')).toBeTruthy();
    expect(document.querySelector('pre')?.textContent).toBe('# Book\n\n## Chapter 1\n\n### Arrival\n\nFirst scene.\n\n\\#\n\nSecond \\*scene\\*.\n\n## Chapter 2\n\n### Storm\n\nRain fell.\n');
    fireEvent.click(button('Word'));
    expect(state().compile.format).toBe('docx');
    expect(screen.getByText('Word document ready')).toBeTruthy();
    expect(button('Word').getAttribute('aria-pressed')).toBe('true');
  });

  it('applies a preset and writes a template on every keystroke', () => {
    render(<CompileView />);
    fireEvent.click(button('Synopsis'));
    expect(state().compile).toMatchObject({ format: 'markdown', useSynopses: true, titlePage: false, sceneSeparator: '' });
    fireEvent.change(screen.getByLabelText('Chapter heading'), { target: { value: 'Part {roman}' } });
    expect(state().compile.chapterHeading).toBe('Part {roman}');
    expect(document.querySelector('pre')?.textContent).toContain('## Part I');
  });

  it('says why there is nothing to compile and offers to stop skipping statuses', () => {
    render(<><CompileIncludePanel /><CompileView /></>);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Done' }));
    fireEvent.click(screen.getByRole('checkbox', { name: 'Todo' }));
    expect(screen.getByText('Nothing to compile')).toBeTruthy();
    expect((button('Compile') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(button('Stop skipping statuses'));
    expect(state().compile.skipStatuses).toEqual([]);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Include Arrival' }));
    fireEvent.click(screen.getByRole('checkbox', { name: 'Include Storm' }));
    expect((button('Compile') as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('button', { name: 'Stop skipping statuses' })).toBeNull();
  });

  it.each([
    ['a saved file', '/out/book.md', 'Compiled to /out/book.md'],
    ['a cancelled dialog', null, 'Compiled.'],
  ])('compiles to %s and says so', async (_, answer, notice) => {
    memoryShell.folders.add('/out');
    memoryShell.saveAnswers.push(answer);
    render(<CompileView />);
    fireEvent.click(button('Compile'));
    await waitFor(() => { expect(state().notice).toBe(notice); });
    expect(button('Compile')).toBeTruthy();
    if (answer !== null) expect(memoryShell.readText(answer)).toContain('# Book');
  });

  it('shows a failed write as a notice and becomes usable again', async () => {
    memoryShell.saveAnswers.push('/nowhere/book.docx');
    render(<CompileView />);
    fireEvent.click(button('Word'));
    fireEvent.click(button('Compile'));
    await waitFor(() => { expect(state().notice).toMatch(/nowhere/); });
    expect((button('Compile') as HTMLButtonElement).disabled).toBe(false);
  });
});

describe('the include panels', () => {
  it('count the words of scenes not skipped and toggle numbering on the chapter itself', async () => {
    render(<BookContentPanel />);
    expect(screen.getByText('In the book')).toBeTruthy();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Todo' }));
    expect(state().bookContent.skipStatuses).toEqual(['todo']);
    // Arrival keeps only its finished scene's 2 words.
    expect(screen.getAllByText('2')).toHaveLength(2);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Include Storm' }));
    expect(state().bookContent.excludedChapterIds).toEqual(['Storm']);
    expect(state().compile.excludedChapterIds).toEqual([]);
    await act(async () => { fireEvent.click(screen.getAllByRole('button', { name: 'Toggle chapter numbering' })[0] as HTMLElement); });
    await waitFor(() => { expect(state().manuscript?.parts[0]?.chapters[0]?.numbered).toBe(false); });
  });
});
