// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import { SpreadViewer } from './SpreadViewer';

afterEach(cleanup);

const sheet = { width: 441, height: 666, trimWidth: 432, trimHeight: 648, inside: 54, outside: 36, top: 54, bottom: 43, safeGutter: 27, safeEdge: 27 };
const shown = () => screen.queryAllByRole('img').map((img) => img.getAttribute('alt'));
const button = (name: string) => screen.getByRole<HTMLButtonElement>('button', { name });

describe('SpreadViewer', () => {
  it('steps through (–, 1), (2, 3), (4, –) by keys and buttons, and closes on Escape', () => {
    const onClose = vi.fn();
    render(<SpreadViewer pages={['u1', 'u2', 'u3', 'u4']} sheet={sheet} title="" onClose={onClose} />);
    expect(screen.getByText('Untitled')).toBeTruthy();
    expect([shown(), button('The spread before').disabled]).toEqual([['Page 1'], true]);
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    expect(shown()).toEqual(['Page 2', 'Page 3']);
    fireEvent.click(button('The spread after'));
    expect([shown(), button('The spread after').disabled]).toEqual([['Page 4'], true]);
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    expect(screen.getByText('4 pages · spread 3 of 3')).toBeTruthy();
    fireEvent.change(screen.getByRole('slider', { name: 'Which spread' }), { target: { value: '0' } });
    expect(shown()).toEqual(['Page 1']);
    fireEvent.keyDown(window, { key: 'ArrowLeft' });
    expect(shown()).toEqual(['Page 1']);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledOnce();
  });

  it('draws trim and safe area at first and the margins on request, on both pages', () => {
    const { container } = render(<SpreadViewer pages={['u1']} sheet={sheet} title="Storm" onClose={() => undefined} />);
    const guides = () => [...container.querySelectorAll('div.absolute')].map((e) => e.getAttribute('title'));
    const [trim, safe, margins] = ['Where the printer cuts', "The printer's minimum margin — nothing may cross this", 'Where the text block sits, as set in the panel'];
    expect(guides()).toEqual([trim, safe, trim, safe]);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Your margins' }));
    fireEvent.click(screen.getByRole('checkbox', { name: 'Trim' }));
    expect(guides()).toEqual([safe, margins, safe, margins]);
  });
});
