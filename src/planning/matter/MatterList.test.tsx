// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { contentPlainText } from '../../data/content/plainText';
import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { MatterInspector } from './MatterInspector';
import { MatterList } from './MatterList';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { Arrival: ['S1'] } });
});
afterEach(cleanup);

const button = (name: string) => screen.getByRole('button', { name });

describe('MatterList', () => {
  it('turns the empty block button into a header once a page is added from its menu', async () => {
    render(<MatterList position="back" />);
    const open = button('Back matter');
    expect(open.getAttribute('aria-expanded')).toBe('false');
    fireEvent.click(open);
    expect(screen.getAllByRole('menuitem').map((m) => m.textContent)).toEqual([
      'Afterword', 'Acknowledgements', 'About the author', 'Also by', 'Blank page',
    ]);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Also by' }));
    await waitFor(() => { expect(screen.getAllByRole('textbox', { name: 'Page title' })).toHaveLength(1); });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(button('New back matter page')).toBeTruthy();
    expect(state().matter[0]).toMatchObject({ position: 'back', title: 'Also by', included: true });
    expect(state().selectedMatterId).toBe(state().matter[0]?.id);
  });

  it('closes the menu on a mouse-down outside it', () => {
    render(<MatterList position="front" />);
    fireEvent.click(button('Front matter'));
    expect(screen.getByRole('menu')).toBeTruthy();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('draws nothing when the name filter matches no page, and a plain label when it matches', async () => {
    await act(() => state().addMatter('front', 'Dedication'));
    const { container, rerender } = render(<MatterList position="front" query="zzz" />);
    expect(container.textContent).toBe('');
    rerender(<MatterList position="front" query="DEDI" />);
    expect(screen.getByText('Front matter')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'New front matter page' })).toBeNull();
  });

  it('leaves a page out without selecting it, and strikes its title through', async () => {
    await act(() => state().addMatter('front', 'Dedication'));
    act(() => { state().selectMatter(undefined); });
    render(<MatterList position="front" />);
    fireEvent.click(button('Toggle inclusion'));
    await waitFor(() => { expect(state().matter[0]?.included).toBe(false); });
    expect(state().selectedMatterId).toBeUndefined();
    expect(screen.getByRole('textbox', { name: 'Page title' }).className).toContain('line-through');
    expect(button('Toggle inclusion').title).toBe('Left out when compiling');
  });

  it('asks before deleting a page', async () => {
    await act(() => state().addMatter('front', 'Preface'));
    render(<MatterList position="front" />);
    fireEvent.click(button('Delete page'));
    expect(screen.getByRole('dialog', { name: 'Delete this page?' }).textContent).toContain('"Preface" and its text will be removed.');
    fireEvent.click(button('Confirm'));
    await waitFor(() => { expect(state().matter).toHaveLength(0); });
  });
});

describe('MatterInspector', () => {
  const kindNote = () => screen.getByRole('combobox', { name: 'Kind of page' }).parentElement?.nextElementSibling?.textContent;

  it('starts a copyright page with its text and says how it prints', async () => {
    await act(() => state().addMatter('front', 'Copyright'));
    const page = state().matter[0];
    expect(page?.kind).toBe('copyright');
    expect(contentPlainText(page?.content ?? '')).toMatch(/Copyright © \d{4}/);
    render(<MatterInspector matterId={page?.id ?? ''} />);
    expect(kindNote()).toBe('No page number, and not listed in the contents.');
  });

  it('follows the title until a kind is chosen, and stores the edition choice', async () => {
    await act(() => state().addMatter('back', 'acknowledgments'));
    const id = state().matter[0]?.id ?? '';
    render(<MatterInspector matterId={id} />);
    expect(kindNote()).toBe('Numbered, and listed in the contents.');
    fireEvent.change(screen.getByRole('combobox', { name: 'Kind of page' }), { target: { value: 'blank' } });
    await waitFor(() => { expect(kindNote()).toBe('Prints nothing at all — no title, no page number, no contents entry.'); });
    fireEvent.change(screen.getByRole('combobox', { name: 'Kind of page' }), { target: { value: '' } });
    await waitFor(() => { expect(state().matter[0]?.kind).toBeUndefined(); });
    fireEvent.change(screen.getByRole('combobox', { name: 'Include in' }), { target: { value: 'print' } });
    await waitFor(() => { expect(state().matter[0]?.includeIn).toBe('print'); });
    fireEvent.change(screen.getByRole('combobox', { name: 'Include in' }), { target: { value: '' } });
    await waitFor(() => { expect(state().matter[0]?.includeIn).toBeUndefined(); });
  });

  it('says so when the page is gone', () => {
    render(<MatterInspector matterId="missing" />);
    expect(screen.getByText('No page selected.')).toBeTruthy();
  });
});
