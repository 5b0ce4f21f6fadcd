import { beforeEach, expect, it } from 'vitest';

import { resetStore, state } from '../data/store/storeTestSupport';
import { queueWrite } from './useQueuedDraft';

beforeEach(resetStore);

it('runs one entry’s writes in the order made, turning a failure into a notice without stopping the rest', async () => {
  const done: string[] = [];
  const later = (label: string, ms: number) => () =>
    new Promise<void>((resolve) => setTimeout(() => { done.push(label); resolve(); }, ms));
  const writes = [
    queueWrite('ann', later('first', 20)),
    queueWrite('ann', () => Promise.reject(new Error('disk full'))),
    queueWrite('ann', later('third', 0)),
    queueWrite('ben', later('other entry', 5)),
  ];
  await Promise.all(writes);
  expect(done).toEqual(['other entry', 'first', 'third']);
  expect(state().notice).toBe('Error: disk full');
});
