import { describe, expect, it } from 'vitest';

import { contentSyncAction } from './contentSyncAction';

describe('contentSyncAction', () => {
  it.each([
    [true, 'a', 'a', false, false, 'switch'],
    [true, 'a', 'b', true, true, 'switch'],
    [false, 'a', 'a', false, false, 'skip'],
    [false, 'a', 'a', true, false, 'skip'],
    [false, 'b', 'a', true, true, 'skip'],
    [false, 'b', 'a', false, true, 'skip'],
    [false, 'b', 'a', true, false, 'merge'],
    [false, 'b', 'a', false, false, 'pull'],
  ] as const)('switching %s, store %j, loaded %j, unsaved %s, own write %s: %s', (switching, targetContent, loadedContent, hasUnsavedEdit, ownWrite, action) => {
    expect(contentSyncAction({ switching, targetContent, loadedContent, hasUnsavedEdit, ownWrite })).toBe(action);
  });
});
