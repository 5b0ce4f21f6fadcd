// At most one change of drop target per frame.
//
// Each change of target redraws every row of the list (all of them listen
// to the drag's shared state), and while a held row scrolls the list
// quickly the target can change several times between two frames, of which
// only the last is ever seen. So after a change the answer is held until the
// next frame; if a different one was held back, the area is asked to draw
// again then, which asks the target rule afresh, so the shown target never
// stays behind the pointer.

import type { Collision } from '../../data/operations/outlineCollision';

export interface FrameClock {
  /** Calls `run` before the next frame; returns a handle for `cancel`. */
  next: (run: () => void) => number;
  cancel: (handle: number) => void;
}

const BROWSER_CLOCK: FrameClock = {
  next: (run) => requestAnimationFrame(run),
  cancel: (handle) => { cancelAnimationFrame(handle); },
};

function sameTargets(a: readonly Collision[], b: readonly Collision[]): boolean {
  return a.length === b.length && a.every((c, i) => c.id === b[i]?.id);
}

export interface FrameLimited<A> {
  detect: (args: A) => Collision[];
  /** Drops a pending frame, for when the area goes away. */
  stop: () => void;
}

export function oncePerFrame<A>(
  detect: (args: A) => Collision[],
  redraw: () => void,
  clock: FrameClock = BROWSER_CLOCK,
): FrameLimited<A> {
  let shown: Collision[] | undefined;
  let frame: number | undefined;
  let heldBack = false;
  const release = () => {
    frame = undefined;
    if (heldBack) {
      heldBack = false;
      redraw();
    }
  };
  return {
    detect(args) {
      const found = detect(args);
      if (shown !== undefined && sameTargets(found, shown)) {
        heldBack = false;
        return shown;
      }
      if (shown !== undefined && frame !== undefined) {
        heldBack = true;
        return shown;
      }
      shown = found;
      frame = clock.next(release);
      return shown;
    },
    stop() {
      if (frame !== undefined) clock.cancel(frame);
      frame = undefined;
      heldBack = false;
    },
  };
}
