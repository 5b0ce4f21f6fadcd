// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import { openBook, resetStore, state } from '../../data/store/storeTestSupport';
import { CopiesCountLine, SprintAndProgressButtons, ViewCopiesButton } from './SceneTabTools';

beforeEach(async () => {
  await resetStore();
  await openBook({ 'Part one': { One: ['S1'] } });
});
afterEach(cleanup);

describe('the Scene tab tools', () => {
  it('offers a sprint only while none exists, a finished one included', () => {
    render(<SprintAndProgressButtons />);
    fireEvent.click(screen.getByRole('button', { name: 'Start a sprint' }));
    fireEvent.click(screen.getByRole('button', { name: 'Start' }));
    expect(state().sprint).toBeDefined();
    expect(screen.queryByRole('button', { name: 'Start a sprint' })).toBeNull();
    act(() => { state().stopSprint(); });
    expect(screen.queryByRole('button', { name: 'Start a sprint' })).toBeNull();
    act(() => { state().clearSprint(); });
    expect(screen.getByRole('button', { name: 'Start a sprint' })).toBeTruthy();
  });

  it('opens the progress and copies tabs and counts the scene’s copies', async () => {
    render(<><SprintAndProgressButtons /><ViewCopiesButton /><CopiesCountLine sceneId="S1" /></>);
    fireEvent.click(screen.getByRole('button', { name: 'View progress' }));
    fireEvent.click(screen.getByRole('button', { name: 'View copies' }));
    expect(state().tabs.map((t) => `${t.id}:${t.label}:${t.kind}`)).toEqual(['scene:Scene:scene', 'progress:Progress:progress', 'copies:Copies:copies']);
    expect(state().activeTabId).toBe('copies');
    expect(await screen.findByText('No copies kept yet')).toBeTruthy();
    await act(() => state().takeSnapshot());
    await waitFor(() => { expect(screen.getByText('1 copy kept')).toBeTruthy(); });
  });
});
