// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import { Modal } from './Modal';
import { useConfirmDialog } from './useConfirmDialog';
import { usePromptDialog } from './usePromptDialog';

afterEach(cleanup);

// Renders a hook's dialog and hands its `ask` to the test.
function Host({ use, onReady }: { use: () => { ask: unknown; dialog: React.ReactNode }; onReady: (ask: never) => void }) {
  const { ask, dialog } = use();
  useEffect(() => { onReady(ask as never); }, [ask, onReady]);
  return (
    <>
      <input aria-label="Behind" />
      {dialog}
    </>
  );
}

async function openConfirm(title = 'Delete this scene?', body = '"Fog" and its text will be removed.') {
  let ask: ((t: string, b?: string) => Promise<boolean>) | undefined;
  render(<Host use={useConfirmDialog} onReady={(a) => { ask = a; }} />);
  let answer: Promise<boolean> | undefined;
  act(() => { answer = ask?.(title, body); });
  await screen.findByRole('dialog', { name: title });
  // Wrapped, or awaiting this function would wait for the answer itself.
  return { answer: answer as Promise<boolean> };
}

describe('useConfirmDialog', () => {
  it.each([
    ['Enter on Confirm, where the focus starts', ['{Enter}'], true],
    ['Enter on Cancel', ['{Shift>}{Tab}{/Shift}', '{Enter}'], false],
    ['Escape', ['{Escape}'], false],
  ])('answers %s', async (_name, keys, expected) => {
    const user = userEvent.setup();
    const { answer } = await openConfirm();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Confirm' }));
    for (const key of keys) await user.keyboard(key);
    await expect(answer).resolves.toBe(expected);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('is not answered by Enter typed into a field behind it', async () => {
    const user = userEvent.setup();
    const { answer } = await openConfirm();
    const settled = vi.fn();
    void answer.then(settled);
    await user.click(screen.getByLabelText('Behind'));
    await user.keyboard('{Enter}');
    expect(settled).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog')).toBeTruthy();
  });

  it('answers false for a click on the backdrop but not inside the panel', async () => {
    const user = userEvent.setup();
    const { answer } = await openConfirm();
    await user.click(screen.getByText('"Fog" and its text will be removed.'));
    expect(screen.getByRole('dialog')).toBeTruthy();
    const backdrop = screen.getByRole('dialog').parentElement as HTMLElement;
    await user.click(backdrop);
    await expect(answer).resolves.toBe(false);
  });
});

describe('usePromptDialog', () => {
  it.each([
    ['  Chapter one  ', 'Chapter one'],
    ['   ', null],
  ])('answers %j typed and entered as %j', async (typed, expected) => {
    const user = userEvent.setup();
    let ask: ((t: string, o?: object) => Promise<string | null>) | undefined;
    render(<Host use={usePromptDialog} onReady={(a) => { ask = a; }} />);
    let answer: Promise<string | null> | undefined;
    act(() => { answer = ask?.('New chapter', { initial: 'x' }); });
    const field = await screen.findByRole('textbox', { name: 'New chapter' });
    expect(document.activeElement).toBe(field);
    await user.clear(field);
    await user.type(field, `${typed}{Enter}`);
    await expect(answer).resolves.toBe(expected);
  });
});

describe('Modal', () => {
  it('closes every open modal on one Escape', async () => {
    const user = userEvent.setup();
    function Two() {
      const [open, setOpen] = useState({ a: true, b: true });
      return (
        <>
          {open.a && <Modal title="First" onClose={() => { setOpen((o) => ({ ...o, a: false })); }} />}
          {open.b && <Modal title="Second" onClose={() => { setOpen((o) => ({ ...o, b: false })); }} />}
        </>
      );
    }
    render(<Two />);
    expect(screen.getAllByRole('dialog')).toHaveLength(2);
    await user.keyboard('{Escape}');
    expect(screen.queryAllByRole('dialog')).toHaveLength(0);
  });

  // A dialog opened from a button, holding `body`; with `moveOnClose` its
  // closing puts the focus on another button.
  function Opened({ body, moveOnClose = false }: { body: React.ReactNode; moveOnClose?: boolean }) {
    const [open, setOpen] = useState(false);
    const close = () => {
      setOpen(false);
      if (moveOnClose) screen.getByRole('button', { name: 'Elsewhere' }).focus();
    };
    return (
      <>
        <button type="button" onClick={() => { setOpen(true); }}>Open</button>
        <button type="button">Elsewhere</button>
        {open && <Modal title="Dialog" onClose={close}>{body}</Modal>}
      </>
    );
  }

  it.each([
    ['its first field', <><button type="button">Pick</button><input aria-label="First" /><input aria-label="Second" /></>, 'First'],
    ['its main button when it has no field', <><button type="button">Cancel</button><button type="button" className="ui-btn-solid">Go</button></>, 'Go'],
    ['itself when it has neither', <p>Nothing to press.</p>, 'Dialog'],
  ])('takes the focus to %s as it opens and gives it back to the opener as it closes', async (_, body, name) => {
    const user = userEvent.setup();
    render(<Opened body={body} />);
    await user.click(screen.getByRole('button', { name: 'Open' }));
    expect(document.activeElement).toBe(screen.getByRole(name === 'Dialog' ? 'dialog' : name === 'Go' ? 'button' : 'textbox', { name }));
    await user.keyboard('{Escape}');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Open' }));
  });

  it('leaves the focus where something else put it as the dialog closed', async () => {
    const user = userEvent.setup();
    render(<Opened body={<input aria-label="Field" />} moveOnClose />);
    await user.click(screen.getByRole('button', { name: 'Open' }));
    expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Field' }));
    await user.keyboard('{Escape}');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Elsewhere' }));
  });
});
