import { beforeEach, describe, expect, it, vi } from 'vitest';

import * as projects from '../operations/projects';
import { openBook, resetStore, state } from './storeTestSupport';

describe('a store action whose write fails', () => {
  beforeEach(async () => {
    await resetStore();
    await openBook({ p1: { c1: ['s1'] } });
  });

  it('shows the error as a notice and still rejects', async () => {
    vi.spyOn(projects, 'updateProject').mockRejectedValue(new Error('QuotaExceededError: the disk is full'));
    await expect(state().patchProject({ title: 'Fog' })).rejects.toThrow('the disk is full');
    expect(state().notice).toBe('Error: QuotaExceededError: the disk is full');
    expect(state().dirty).toBe(false);
  });
});
