// @vitest-environment jsdom
import { afterEach, expect, it } from 'vitest';

import { leaveTextBehind } from './leaveTextBehind';

afterEach(() => {
  document.body.replaceChildren();
});

it.each([
  ['in editable text behind the dialog', '<div contenteditable="true"><p>The lamp went out.</p></div>', 0],
  ['in a part of the editor that cannot be edited', '<div contenteditable="true"><p contenteditable="false">The lamp went out.</p></div>', 1],
  ['in text that cannot be edited', '<p>The lamp went out.</p>', 1],
  ['in the dialog itself', '', 1],
])('a selection %s: %i ranges left', (_case, behind, ranges) => {
  document.body.innerHTML = `${behind}<div role="dialog" contenteditable="true"><p>The question.</p></div>`;
  const dialog = document.querySelector<HTMLElement>('[role="dialog"]');
  const text = document.querySelector('p')?.firstChild;
  if (!dialog || !text) throw new Error('no fixture');
  document.getSelection()?.collapse(text, 4);
  leaveTextBehind(dialog);
  expect(document.getSelection()?.rangeCount).toBe(ranges);
});
