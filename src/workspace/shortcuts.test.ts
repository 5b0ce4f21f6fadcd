// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';

import { shortcutFor } from './shortcuts';

function element(html: string): Element {
  document.body.innerHTML = html;
  const el = document.body.firstElementChild as HTMLElement;
  // jsdom does not compute isContentEditable.
  if (el.getAttribute('contenteditable') === 'true') Object.defineProperty(el, 'isContentEditable', { value: true });
  return el;
}

const key = (k: string, mods: { ctrl?: boolean; meta?: boolean; shift?: boolean } = { ctrl: true }) => ({
  key: k,
  ctrlKey: mods.ctrl === true,
  metaKey: mods.meta === true,
  shiftKey: mods.shift === true,
});

describe('shortcutFor', () => {
  it.each([
    ['Ctrl+S', key('s'), 'save'],
    ['Cmd+Shift+S', key('S', { meta: true, shift: true }), 'save-as'],
    ['Ctrl+F', key('F'), 'search'],
    ['Ctrl+Shift+F', key('f', { ctrl: true, shift: true }), 'search'],
    ['Ctrl+Z on the page', key('z'), 'undo'],
    ['Ctrl+Shift+Z', key('z', { ctrl: true, shift: true }), 'none'],
    ['plain S', key('s', {}), 'none'],
  ])('%s', (_name, event, action) => {
    expect(shortcutFor(event, document.body, () => undefined)).toBe(action);
  });

  it.each([
    ['a text input', '<input />', undefined, 'none'],
    ['a text area', '<textarea></textarea>', undefined, 'none'],
    ['an editor before it registered', '<div contenteditable="true"></div>', undefined, 'none'],
    ['an editor with typing to undo', '<div contenteditable="true"></div>', 2, 'none'],
    ['an editor whose history is empty', '<div contenteditable="true"></div>', 0, 'undo'],
    ['a button', '<button>Go</button>', 0, 'undo'],
  ])('leaves Ctrl+Z to %s when it has its own undo', (_name, html, depth, action) => {
    expect(shortcutFor(key('z'), element(html), () => depth)).toBe(action);
  });

  // Outside a field Ctrl+A is taken and does nothing: the window's own words are not text to select.
  it.each([
    ['the page', '<div tabindex="0">Manuscript</div>', 'ignore'],
    ['a button', '<button>Go</button>', 'ignore'],
    ['a tick box', '<input type="checkbox" />', 'ignore'],
    ['a text input', '<input />', 'none'],
    ['a search input', '<input type="search" />', 'none'],
    ['a text area', '<textarea></textarea>', 'none'],
    ['the editor', '<div contenteditable="true"></div>', 'none'],
  ])('Ctrl+A in %s', (_name, html, action) => {
    expect(shortcutFor(key('a'), element(html), () => undefined)).toBe(action);
    expect(shortcutFor(key('A', { meta: true }), element(html), () => undefined)).toBe(action);
  });
});
