// @vitest-environment jsdom
import { cleanup, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { openBook, resetStore } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { normalizePrintStyle } from '../print';
import { halfwayPreview, installPrintShell, type PrintShell } from '../print/printShellFake';
import { runTypesetter } from '../print/runTypesetter';
import type { BookDocument } from '../publishing/bookDocument';
import type { FakeShell } from '../shell/fakeShell';
import { FrameDialogs, NO_FRAME_DIALOGS } from './FrameDialogs';
import { useCloseRequest } from './useCloseRequest';

const DOC: BookDocument = { title: 'Storm', author: 'A. Writer', wordCount: 10, sceneCount: 1, chapterCount: 1, blocks: [] };

let print: PrintShell | undefined;
// The print folders there were when the window was destroyed.
let atDestroy: string[] | undefined;

beforeEach(async () => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  await resetStore();
  await openBook({ p1: { c1: ['s1'] } });
  atDestroy = undefined;
});
afterEach(() => {
  cleanup();
  print?.shell.uninstall();
  print = undefined;
  vi.restoreAllMocks();
});

// A full-book preview under way, its first page drawn.
async function previewUnderWay() {
  const engine = halfwayPreview();
  print = installPrintShell(
    { preview: engine.command },
    {
      'plugin:event|listen': () => 7,
      'plugin:event|unlisten': () => null,
      'plugin:app|name': () => 'Quillmere',
      'plugin:app|version': () => '1.0.0',
      'plugin:window|destroy': () => { atDestroy = print?.disk.printFolders(); },
    },
  );
  const run = runTypesetter(DOC, normalizePrintStyle({}, undefined), { preview: true, onPage: () => undefined });
  await engine.firstPage;
  expect(print.disk.printFolders()).toHaveLength(1);
  return { shell: print.shell, finish: async () => { engine.resume(); await run.catch(() => undefined); } };
}

async function requestClose(shell: FakeShell, onAsk: () => void) {
  renderHook(() => { useCloseRequest(onAsk); });
  await waitFor(() => { expect(shell.callsOf('plugin:event|listen')).toHaveLength(1); });
  const handler = shell.callsOf('plugin:event|listen')[0]?.args.handler as { __channel: number };
  shell.sendOnChannel(handler.__channel, { event: 'close-requested', id: 7, payload: null });
}

describe('closing the window during a print run', () => {
  it('removes the run’s folder before a clean project’s window closes', async () => {
    const { shell, finish } = await previewUnderWay();
    useProjectStore.setState({ dirty: false });
    await requestClose(shell, () => undefined);
    await waitFor(() => { expect(atDestroy).toEqual([]); });
    await finish();
  });

  it('keeps the folder while the window asks, and removes it on "Close without saving"', async () => {
    const { shell, finish } = await previewUnderWay();
    useProjectStore.setState({ dirty: true });
    const asked = vi.fn();
    await requestClose(shell, asked);
    await waitFor(() => { expect(asked).toHaveBeenCalledOnce(); });
    // The author may still cancel: the run goes on in its folder.
    expect(print?.disk.printFolders()).toHaveLength(1);

    render(<FrameDialogs open={{ ...NO_FRAME_DIALOGS, close: true }} onChange={() => undefined} confirmDialog={null} />);
    await userEvent.click(screen.getByRole('button', { name: 'Close without saving' }));
    await waitFor(() => { expect(atDestroy).toEqual([]); });
    await finish();
  });
});
