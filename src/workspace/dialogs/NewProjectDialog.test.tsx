// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { listProjects } from '../../data/operations/projects';
import { resetStore, state } from '../../data/store/storeTestSupport';
import { installFakeShell, type FakeShell } from '../../shell/fakeShell';
import { NewProjectDialog } from './NewProjectDialog';

describe('NewProjectDialog in the desktop program', () => {
  let shell: FakeShell | undefined;
  beforeEach(async () => {
    await resetStore();
    await state().load();
  });
  afterEach(() => {
    cleanup();
    shell?.uninstall();
  });

  it('takes the new project away again when the folder choice is cancelled', async () => {
    const user = userEvent.setup();
    shell = installFakeShell({ 'plugin:dialog|save': () => null });
    const onClose = vi.fn();
    render(<NewProjectDialog onClose={onClose} />);
    screen.getByText('You will be asked where to create the project folder next.');
    await user.type(screen.getByLabelText('Title'), '  The salt road {Enter}');
    await waitFor(() => { expect(onClose).toHaveBeenCalledOnce(); });
    expect(shell.callsOf('plugin:dialog|save')[0]?.args).toMatchObject({ defaultPath: 'The salt road.novel' });
    expect(await listProjects()).toEqual([]);
    expect(state().currentProjectId).toBeUndefined();
  });
});
