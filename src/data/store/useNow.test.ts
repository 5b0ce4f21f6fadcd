// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';

import { useNow } from './useNow';

beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000 });
});
afterEach(() => {
  vi.useRealTimers();
});

it('refreshes the time every interval, and stops when the view goes', () => {
  const { result, unmount } = renderHook(() => useNow());
  expect(result.current).toBe(1_000_000);
  act(() => {
    vi.advanceTimersByTime(29_999);
  });
  expect(result.current).toBe(1_000_000);
  act(() => {
    vi.advanceTimersByTime(1);
  });
  expect(result.current).toBe(1_030_000);
  unmount();
  expect(vi.getTimerCount()).toBe(0);
});
