import { describe, expect, it } from 'vitest';

import type { Collision } from '../../data/operations/outlineCollision';
import { oncePerFrame, type FrameClock } from './oncePerFrame';

// A frame clock the test advances by hand.
function manualClock() {
  let waiting: (() => void) | undefined;
  const clock: FrameClock = {
    next: (run) => { waiting = run; return 1; },
    cancel: () => { waiting = undefined; },
  };
  const frame = () => { const run = waiting; waiting = undefined; run?.(); };
  return { clock, frame, pending: () => waiting !== undefined };
}

const at = (id: string): Collision[] => [{ id }];

function setUp() {
  const { clock, frame, pending } = manualClock();
  let answer = at('a');
  let redraws = 0;
  const limited = oncePerFrame<undefined>(() => answer, () => { redraws += 1; }, clock);
  return {
    ask: () => limited.detect(undefined),
    pointAt: (id: string) => { answer = at(id); },
    frame,
    pending,
    stop: limited.stop,
    redraws: () => redraws,
  };
}

describe('oncePerFrame', () => {
  it('shows the first change of a frame and holds later ones back until the next frame asks again', () => {
    const area = setUp();
    const first = area.ask();
    expect(first).toEqual(at('a'));
    area.frame();
    area.pointAt('b');
    expect(area.ask()).toEqual(at('b'));
    area.pointAt('c');
    expect(area.ask()).toEqual(at('b'));
    expect(area.redraws()).toBe(0);
    area.frame();
    // The held-back target is asked for again, and shown now.
    expect(area.redraws()).toBe(1);
    expect(area.ask()).toEqual(at('c'));
  });

  it('keeps the same answer list while the target holds, and asks for no redraw when the target came back', () => {
    const area = setUp();
    const first = area.ask();
    expect(area.ask()).toBe(first);
    area.pointAt('b');
    expect(area.ask()).toBe(first);
    area.pointAt('a');
    expect(area.ask()).toBe(first);
    area.frame();
    expect(area.redraws()).toBe(0);
  });

  it('drops its pending frame when stopped', () => {
    const area = setUp();
    area.ask();
    area.pointAt('b');
    area.ask();
    expect(area.pending()).toBe(true);
    area.stop();
    expect(area.pending()).toBe(false);
  });
});
