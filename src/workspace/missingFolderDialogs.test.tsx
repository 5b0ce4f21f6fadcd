// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { rememberProjectFolder } from '../data/folders/projectPaths';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { useProjectStore } from '../data/store/useProjectStore';
import { BOOK_ID } from '../data/records/testSupport';
import { installFakeShell, type FakeShell } from '../shell/fakeShell';
import { FrameDialogs, NO_FRAME_DIALOGS, type FrameDialogState } from './FrameDialogs';
import { StatusLine } from './StatusLine';

const FOLDER = '/home/ann/Salt.novel';
let shell: FakeShell | undefined;

beforeEach(async () => {
  await resetStore();
  await openBook({ p1: { c1: ['s1'] } });
  rememberProjectFolder(BOOK_ID, FOLDER);
  useProjectStore.setState({ filePath: FOLDER, dirty: true, lastSavedAt: Date.now() });
  // The folder was moved away while the program ran.
  shell = installFakeShell({
    'plugin:fs|exists': () => false,
    'plugin:app|name': () => 'Quillmere',
    'plugin:app|version': () => '1.0.0',
    'plugin:window|destroy': () => null,
  });
});
afterEach(() => {
  cleanup();
  shell?.uninstall();
});

function Frame({ initial }: { initial: FrameDialogState }) {
  const [open, setOpen] = useState(initial);
  return (
    <>
      <StatusLine />
      <FrameDialogs open={open} onChange={setOpen} confirmDialog={null} />
    </>
  );
}

describe('saving and closing with the project folder gone', () => {
  it('asks about the folder instead, keeps the window, and makes and writes nothing', async () => {
    render(<Frame initial={{ ...NO_FRAME_DIALOGS, close: true }} />);
    await userEvent.click(screen.getByRole('button', { name: 'Save and close' }));
    await screen.findByRole('dialog', { name: 'The project folder is missing' });
    // It takes the place of the close question.
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect(screen.getByText('Salt: folder missing · unsaved')).toBeTruthy();
    expect(shell?.callsOf('plugin:window|destroy')).toEqual([]);
    expect(shell?.calls.filter((c) => !['plugin:fs|exists', 'plugin:app|name', 'plugin:app|version'].includes(c.cmd))).toEqual([]);

    await userEvent.click(screen.getByRole('button', { name: 'Close' }));
    await waitFor(() => { expect(screen.queryByRole('dialog', { name: 'The project folder is missing' })).toBeNull(); });
    // Closing the question leaves the folder missing, never saved.
    expect(state()).toMatchObject({ filePath: undefined, dirty: true, missingFolder: undefined });
    expect(screen.getByText('Salt: folder missing · unsaved')).toBeTruthy();
  });
});
