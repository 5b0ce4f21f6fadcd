// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { ErrorBoundary } from './ErrorBoundary';

function Broken(): never {
  throw new TypeError('Cannot read properties of undefined (reading "title")');
}

describe('ErrorBoundary', () => {
  beforeEach(() => {
    // React and the reports both write the failure to the console.
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
  });
  afterEach(cleanup);

  it('replaces the window by the error screen and copies the details', async () => {
    const user = userEvent.setup();
    const writeText = vi.fn<(text: string) => Promise<void>>().mockResolvedValue();
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    render(
      <ErrorBoundary>
        <p>The workspace</p>
        <Broken />
      </ErrorBoundary>,
    );
    expect(screen.queryByText('The workspace')).toBeNull();
    screen.getByRole('heading', { name: 'Quillmere has stopped responding' });
    screen.getByText('TypeError: Cannot read properties of undefined (reading "title")');
    screen.getByText('The details have been written to the log.');
    await user.click(screen.getByRole('button', { name: 'Copy details' }));
    expect(writeText.mock.calls[0]?.[0]).toMatch(/^TypeError: Cannot read properties of undefined \(reading "title"\)\n\nTypeError/);
    screen.getByRole('button', { name: 'Copied' });
  });

  it('says what to do when the copy cannot be saved', async () => {
    const user = userEvent.setup();
    render(
      <ErrorBoundary>
        <Broken />
      </ErrorBoundary>,
    );
    // Without a project there is nothing to save, so the save fails.
    await user.click(screen.getByRole('button', { name: 'Save a copy' }));
    await screen.findByText("That did not save. Reload and use Save as — your work is still in the app's own storage.");
  });
});
