// @vitest-environment jsdom
import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { resetStore, state } from '../data/store/storeTestSupport';
import { useBackupFilePicker } from './useBackupFilePicker';

function Picker({ confirm }: { confirm: () => boolean }) {
  return useBackupFilePicker(confirm).input;
}

beforeEach(resetStore);
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

it('refuses a picked project file over the bound by its size, before the browser reads it', () => {
  const confirm = vi.fn(() => true);
  const { container } = render(<Picker confirm={confirm} />);
  const file = new File(['{}'], 'old.json', { type: 'application/json' });
  Object.defineProperty(file, 'size', { value: 512 * 1024 * 1024 + 1 });
  const text = vi.fn(() => Promise.resolve('{}'));
  Object.defineProperty(file, 'text', { value: text });
  const input = container.querySelector('input[type="file"]');
  if (!input) throw new Error('no file input');
  fireEvent.change(input, { target: { files: [file] } });
  expect(state().notice).toBe('old.json is too large to open (512 MB)');
  expect(text).not.toHaveBeenCalled();
  expect(confirm).not.toHaveBeenCalled();
});
