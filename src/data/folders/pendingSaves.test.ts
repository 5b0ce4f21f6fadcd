import { afterEach, describe, expect, it } from 'vitest';

import { flushPendingSaves, registerPendingSave } from './pendingSaves';

describe('flushPendingSaves', () => {
  const removers: (() => void)[] = [];
  afterEach(() => { removers.splice(0).forEach((remove) => { remove(); }); });

  it('runs every registered flush even when one fails, then reports the failure', async () => {
    const ran: string[] = [];
    removers.push(
      registerPendingSave(async () => { ran.push('scene'); throw new Error('QuotaExceededError'); }),
      registerPendingSave(() => { ran.push('note'); }),
    );
    await expect(flushPendingSaves()).rejects.toThrow('QuotaExceededError');
    expect(ran.sort()).toEqual(['note', 'scene']);
  });

  it('forgets a flush once it is removed', async () => {
    let calls = 0;
    registerPendingSave(() => { calls += 1; })();
    await flushPendingSaves();
    expect(calls).toBe(0);
  });
});
