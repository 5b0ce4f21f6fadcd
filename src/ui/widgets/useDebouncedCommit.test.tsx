// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { CommitInput } from './CommitInput';

describe('CommitInput', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  const type = (text: string) => {
    fireEvent.change(screen.getByRole('textbox'), { target: { value: text } });
  };

  it('commits the newest text through the newest callback 300 ms after the last keystroke', () => {
    const first = vi.fn();
    const second = vi.fn();
    const { rerender } = render(<CommitInput value="Ann" onCommit={first} />);
    type('Anna');
    act(() => { vi.advanceTimersByTime(200); });
    rerender(<CommitInput value="Ann" onCommit={second} />);
    type('Annabel');
    act(() => { vi.advanceTimersByTime(299); });
    expect(first).not.toHaveBeenCalled();
    expect(second).not.toHaveBeenCalled();
    act(() => { vi.advanceTimersByTime(1); });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledExactlyOnceWith('Annabel');
  });

  it('keeps what is being typed when the value changes from outside, and follows it once idle', () => {
    const onCommit = vi.fn();
    const { rerender } = render(<CommitInput value="Chapter" onCommit={onCommit} />);
    type('Chapter one');
    rerender(<CommitInput value="Reloaded" onCommit={onCommit} />);
    expect(screen.getByRole('textbox')).toHaveProperty('value', 'Chapter one');
    act(() => { vi.advanceTimersByTime(300); });
    expect(onCommit).toHaveBeenCalledExactlyOnceWith('Chapter one');
    rerender(<CommitInput value="Chapter two" onCommit={onCommit} />);
    expect(screen.getByRole('textbox')).toHaveProperty('value', 'Chapter two');
  });

  it('commits at once on blur, and once only', () => {
    const onCommit = vi.fn();
    const onBlur = vi.fn();
    render(<CommitInput value="" onCommit={onCommit} onBlur={onBlur} />);
    type('Fog');
    fireEvent.blur(screen.getByRole('textbox'));
    expect(onCommit).toHaveBeenCalledExactlyOnceWith('Fog');
    expect(onBlur).toHaveBeenCalledOnce();
    act(() => { vi.advanceTimersByTime(1000); });
    expect(onCommit).toHaveBeenCalledOnce();
  });

  it('commits a pending edit when the field leaves the screen, so no typing is lost', () => {
    const onCommit = vi.fn();
    const { unmount } = render(<CommitInput value="" onCommit={onCommit} />);
    type('Last words');
    unmount();
    expect(onCommit).toHaveBeenCalledExactlyOnceWith('Last words');
    act(() => { vi.advanceTimersByTime(1000); });
    expect(onCommit).toHaveBeenCalledOnce();
  });
});
