import { describe, expect, it } from 'vitest';

import { contentSyncAction } from './contentSyncAction';

describe('contentSyncAction', () => {
  it.each([
    [true, 'a', 'a', false, 'switch'],
    [true, 'a', 'b', true, 'switch'],
    [false, 'a', 'a', false, 'skip'],
    [false, 'b', 'a', true, 'skip'],
    [false, 'b', 'a', false, 'pull'],
  ] as const)('switching %s, store %j, loaded %j, unsaved %s: %s', (switching, targetContent, loadedContent, hasUnsavedEdit, action) => {
    expect(contentSyncAction({ switching, targetContent, loadedContent, hasUnsavedEdit })).toBe(action);
  });
});
