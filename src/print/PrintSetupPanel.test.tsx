// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { memoryShell } from '../data/folders/memoryShell';
import { appDb } from '../data/records/db';
import { STORAGE_KEYS } from '../data/records/storage';
import { BOOK_ID } from '../data/records/testSupport';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import { BITMAP_SVG_NOTICE, FOLDER_NOTICE } from './printArtwork';
import type { PrintStyle } from '../data/design/printStyle';
import { PrintSetupPanel } from './PrintSetupPanel';

const ALL_SECTIONS = [
  'Theme', 'Paper', 'Margins', 'Type', 'Running heads and folios', 'Faces', 'Chapter titles', 'Drop cap', 'Ornaments', 'Contents',
  'Chapter openers', 'Facing page picture', 'Chapter opener artwork',
];
const DRAWING = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 10"><path d="M0 0h50v10z"/></svg>';

beforeEach(async () => {
  memoryShell.reset();
  await resetStore();
  localStorage.setItem(STORAGE_KEYS.printSections, JSON.stringify(ALL_SECTIONS));
  await openBook({ 'Part one': { Arrival: ['S1'], Storm: ['S2'] } });
});
afterEach(cleanup);

const style = (): PrintStyle => normalizePrintStyle(state().printStyle, state().bookStyle);
const sectionOf = (title: string, index = 0) => {
  // A marked section's name goes on with its badge's.
  const section = screen.getAllByRole('button', { name: new RegExp(`^${title}\\s*(Set for this chapter)?$`) })[index]?.closest('section');
  if (!section) throw new Error(`no section ${title}`);
  return section;
};
const control = (section: string, label: string, index = 0) => {
  const found = Array.from(sectionOf(section, index).querySelectorAll('label')).find((l) => l.textContent === label)?.control;
  if (!found) throw new Error(`no ${label} in ${section}`);
  return found as HTMLInputElement | HTMLSelectElement;
};
const inFolder = () => {
  memoryShell.folders.add('/books/Storm');
  act(() => { useProjectStore.setState({ filePath: '/books/Storm' }); });
};

describe('PrintSetupPanel', () => {
  it.each([
    ['Paper', 'Trim size', '5x8', (s: PrintStyle) => s.page.trimId, '5x8'],
    ['Margins', 'Top', '1', (s: PrintStyle) => s.page.margins.top, 1],
    ['Type', 'Body size', '12.5', (s: PrintStyle) => s.bodyPt, 12.5],
    ['Running heads and folios', 'Page number', 'top-outside', (s: PrintStyle) => s.folio, 'top-outside'],
    ['Faces', 'Chapter titles', 'cinzel', (s: PrintStyle) => s.look.chapter.fontId, 'cinzel'],
    ['Drop cap', 'Depth', '4', (s: PrintStyle) => s.look.chapter.dropCapLines, 4],
    ['Ornaments', 'Scene break spacing', '2', (s: PrintStyle) => s.look.sceneBreak.gapEm, 2],
    ['Ornaments', 'Part mark', '1.5', (s: PrintStyle) => s.partOrnamentScale, 1.5],
    ['Ornaments', 'Which chapters', 'always', (s: PrintStyle) => s.chapterVerso.when, 'always'],
    ['Chapter openers', 'Title sits down the page', '30', (s: PrintStyle) => s.chapterSink, 30],
  ])('%s › %s reaches the print style', (section, label, value, read, expected) => {
    if (label === 'Which chapters') act(() => { state().setPrintStyle({ ...style(), chapterVerso: { file: '', placement: 'inMargins', when: 'existing' } }); });
    render(<PrintSetupPanel />);
    fireEvent.change(control(section, label), { target: { value } });
    expect(read(style())).toBe(expected);
    // Stored as the normaliser reads it back.
    expect(normalizePrintStyle(style(), undefined)).toEqual(style());
  });

  it('marks the look custom on a type change and restores a theme whole', () => {
    render(<PrintSetupPanel />);
    fireEvent.change(control('Faces', 'Body'), { target: { value: 'literata' } });
    expect(screen.getByText('Custom — picking a theme replaces every type setting below.')).toBeTruthy();
    expect(screen.queryAllByRole('button', { pressed: true })).toHaveLength(0);
    fireEvent.click(screen.getByRole('button', { name: 'Classic' }));
    expect(style().look.body.fontId).toBe('garamond');
    expect(style().look.sceneBreak.ornament).toBe('classicBand');
  });

  it('shows slider values in their units and flags a margin too small', () => {
    render(<PrintSetupPanel />);
    expect(sectionOf('Type').textContent).toContain('11pt');
    expect(sectionOf('Type').textContent).toContain('1.40×');
    expect(sectionOf('Margins').textContent).toContain('0.750″');
    fireEvent.change(control('Margins', 'Inside (spine)'), { target: { value: '0.25' } });
    expect(screen.getByText('0.250″').className).toContain('text-danger');
  });

  it('opens bleed for full-page opener artwork and keeps it on after None', () => {
    render(<PrintSetupPanel />);
    fireEvent.change(control('Ornaments', 'Placement'), { target: { value: 'fullPage' } });
    expect(style().page.bleed).toBe(true);
    expect(screen.getByText(/runs off the paper, so bleed is on/)).toBeTruthy();
    fireEvent.change(control('Ornaments', 'Placement'), { target: { value: 'none' } });
    expect(style().page.bleed).toBe(true);
  });
});

describe('stored values', () => {
  const reopen = async (printStyle: unknown) => {
    await appDb.projects.update(BOOK_ID, { printStyle });
    // Loaded afresh, as at a start, so the stored style is read again.
    useProjectStore.setState(useProjectStore.getInitialState(), true);
    await state().switchProject(BOOK_ID);
  };

  it('shows the default for look values of the wrong type, and keeps the record until an edit', async () => {
    const stored = { bodyPt: 10, look: { chapter: { openerGapEm: '2.5', dropCapLines: null, align: 'center; x: y' }, sceneBreak: { gapEm: null } } };
    await reopen(stored);
    render(<PrintSetupPanel />);
    expect(sectionOf('Chapter titles').textContent).toContain('2em');
    expect((control('Chapter titles', 'Alignment') as HTMLSelectElement).value).toBe('center');
    expect(sectionOf('Ornaments').textContent).toContain('1.20em');
    expect((await appDb.projects.get(BOOK_ID))?.printStyle).toEqual(stored);
  });

  // Values the panel does not offer but the engine sets: an edit elsewhere
  // writes them back as they were.
  it('keeps values outside the sliders through an edit of another setting', async () => {
    await reopen({ bodyPt: 8, page: { margins: { outside: 2 } }, chapterSink: 60 });
    render(<PrintSetupPanel />);
    expect(sectionOf('Type').textContent).toContain('8pt');
    fireEvent.change(control('Type', 'Leading'), { target: { value: '1.5' } });
    expect(style()).toMatchObject({ bodyPt: 8, leading: 1.5, chapterSink: 60 });
    expect(style().page.margins.outside).toBe(2);
  });

  it('keeps a custom ornament wider than 12 em', async () => {
    await reopen({ customOrnaments: { part: { file: 'band.svg', widthEm: 4 } } });
    render(<PrintSetupPanel />);
    const width = sectionOf('Ornaments').querySelectorAll<HTMLInputElement>('input[type=range]');
    const partWidth = Array.from(width).find((input) => input.closest('div')?.textContent.startsWith('Width') && input.value === '4');
    if (!partWidth) throw new Error('no width slider for the part artwork');
    fireEvent.change(partWidth, { target: { value: '20' } });
    fireEvent.blur(partWidth);
    expect(style().customOrnaments.part.widthEm).toBe(20);
    fireEvent.change(control('Type', 'Body size'), { target: { value: '10' } });
    expect(state().printStyle.customOrnaments.part.widthEm).toBe(20);
    expect(partWidth.value).toBe('20');
  });
});

describe('custom ornaments', () => {
  it('asks for a folder first', () => {
    render(<PrintSetupPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Scene break artwork — choose an image…' }));
    expect(state().notice).toBe(FOLDER_NOTICE);
  });

  it('refuses an SVG without drawn shapes', async () => {
    inFolder();
    memoryShell.writeText('/art/photo.svg', '<svg><image href="data:image/png;base64,AAAA"/></svg>');
    memoryShell.openAnswers.push('/art/photo.svg');
    render(<PrintSetupPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Scene break artwork — choose an image…' }));
    await waitFor(() => { expect(state().notice).toBe(BITMAP_SVG_NOTICE); });
    expect(style().customOrnaments.scene.file).toBe('');
  });

  it('replaces the scene-break menu with the chosen artwork until it is removed', async () => {
    inFolder();
    memoryShell.writeText('/art/band.svg', DRAWING);
    memoryShell.openAnswers.push('/art/band.svg');
    render(<PrintSetupPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Scene break artwork — choose an image…' }));
    await waitFor(() => { expect(style().customOrnaments.scene.file).toMatch(/\.svg$/); });
    const menu = () => screen.queryByRole('combobox', { name: 'Scene break' });
    expect(menu()).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Remove the custom scene break artwork' }));
    expect(style().customOrnaments.scene.file).toBe('');
    expect(menu()).toBeTruthy();
  });
});

describe('chapter overrides', () => {
  const chapterPrint = () => state().manuscript?.parts[0]?.chapters.find((c) => c.id === 'Storm')?.print;

  it('is absent without a chapter chosen, or with the front matter', () => {
    render(<PrintSetupPanel />);
    expect(screen.queryByText('Chapter overrides')).toBeNull();
    act(() => { state().setPrintSection('front'); });
    expect(screen.queryByText('Chapter overrides')).toBeNull();
  });

  it('sets an override, marks its section, and drops the chapter’s print with the last one', async () => {
    act(() => { state().setPrintSection('Storm'); });
    render(<PrintSetupPanel />);
    expect(screen.getByText('Chapter overrides')).toBeTruthy();
    // The chapter's Drop cap section is the second of that title.
    const style = control('Drop cap', 'Style', 1) as HTMLSelectElement;
    expect(style.options[0]?.text).toBe('Same as the book (Sunken)');
    expect(() => control('Drop cap', 'Lines deep', 1)).not.toThrow();
    fireEvent.change(style, { target: { value: 'none' } });
    await waitFor(() => { expect(chapterPrint()).toEqual({ dropCap: 'none' }); });
    expect(() => control('Drop cap', 'Lines deep', 1)).toThrow();
    expect(screen.getAllByRole('img', { name: 'Set for this chapter' })).toHaveLength(1);
    fireEvent.change(control('Drop cap', 'Style', 1), { target: { value: '' } });
    await waitFor(() => { expect(chapterPrint()).toBeUndefined(); });
    expect(screen.queryByRole('button', { name: 'Clear' })).toBeNull();
  });

  it('leaves the book’s bleed alone for a chapter’s full-page artwork, and clears everything at once', async () => {
    act(() => { state().setPrintSection('Storm'); });
    render(<PrintSetupPanel />);
    fireEvent.change(control('Chapter opener artwork', 'Placement'), { target: { value: 'fullPage' } });
    await waitFor(() => { expect(chapterPrint()).toEqual({ art: { file: '', placement: 'fullPage' } }); });
    expect(style().page.bleed).toBe(false);
    fireEvent.change(control('Ornaments', 'Scene break', 1), { target: { value: 'star' } });
    await waitFor(() => { expect(chapterPrint()).toMatchObject({ sceneOrnament: 'star' }); });
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    await waitFor(() => { expect(chapterPrint()).toBeUndefined(); });
  });
});
