// The delayed write of a project's design settings (book look, book content,
// print style). The store shows each change at once; the record is written
// 800 ms after the last change, so dragging a slider writes once. One patch
// is pending at a time: later members replace earlier ones, and a change for
// another project writes the pending patch first.

import type { Patch, Project } from '../records/records';
import { updateProject } from './projects';

export const DESIGN_WRITE_DELAY_MS = 800;

type FailureHandler = (error: unknown) => void;

interface PendingPatch {
  projectId: string;
  patch: Patch<Project>;
  onFailure: FailureHandler;
}

let pending: PendingPatch | undefined;
let timer: ReturnType<typeof setTimeout> | undefined;

function stopTimer(): void {
  if (timer !== undefined) clearTimeout(timer);
  timer = undefined;
}

async function write(patch: PendingPatch): Promise<void> {
  try {
    await updateProject(patch.projectId, patch.patch);
  } catch (error) {
    patch.onFailure(error);
  }
}

/**
 * Lays the patch over the pending one and writes it after the delay. A
 * failed write is handed to `onFailure`, as nobody awaits it.
 */
export function patchProjectSoon(projectId: string, patch: Patch<Project>, onFailure: FailureHandler): void {
  if (pending && pending.projectId !== projectId) void flushProjectPatch();
  pending = { projectId, patch: { ...pending?.patch, ...patch }, onFailure };
  stopTimer();
  timer = setTimeout(() => void flushProjectPatch(), DESIGN_WRITE_DELAY_MS);
}

/** Writes the pending patch now (before a folder save, a close, or when the page is hidden). */
export async function flushProjectPatch(): Promise<void> {
  stopTimer();
  const patch = pending;
  pending = undefined;
  if (patch) await write(patch);
}

/** Forgets the project's pending patch unwritten; another project's stays pending. */
export function dropProjectPatch(projectId: string): void {
  if (pending?.projectId !== projectId) return;
  stopTimer();
  pending = undefined;
}

export function pendingProjectPatch(): Readonly<{ projectId: string; patch: Patch<Project> }> | undefined {
  return pending && { projectId: pending.projectId, patch: pending.patch };
}

/** Writes the pending patch whenever the page is hidden, which may be its last chance. */
export function flushProjectPatchWhenHidden(target: Document): void {
  target.addEventListener('visibilitychange', () => {
    if (target.visibilityState === 'hidden') void flushProjectPatch();
  });
}
