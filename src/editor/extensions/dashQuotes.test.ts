// @vitest-environment jsdom
import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { afterEach, describe, expect, it } from 'vitest';

import type { DocNode } from '../../data/content/parseDoc';
import { paneEditor } from '../editorTestSupport';
import { loadIntoEditor } from '../loadIntoEditor';

const editors: Editor[] = [];
afterEach(() => {
  for (const e of editors.splice(0)) e.destroy();
});

/** An editor with the pane's own extensions, holding `paragraph` as stored. */
function make(paragraph = ''): Editor {
  const e = paneEditor();
  editors.push(e);
  const doc: DocNode = { type: 'doc', content: [{ type: 'paragraph', content: paragraph === '' ? [] : [{ type: 'text', text: paragraph }] }] };
  loadIntoEditor(e, doc, true);
  return e;
}

/** Types `text` one character at a time at the caret, as the keyboard does. */
function type(e: Editor, text: string): void {
  for (const char of Array.from(text)) {
    const { from, to } = e.state.selection;
    const insert = () => e.state.tr.insertText(char, from, to);
    const handled = e.view.someProp('handleTextInput', (f) => f(e.view, from, to, char, insert));
    if (handled !== true) e.view.dispatch(insert());
  }
}

function press(e: Editor, key: string, modifiers: KeyboardEventInit = {}): void {
  const event = new KeyboardEvent('keydown', { key, ...modifiers });
  e.view.someProp('handleKeyDown', (f) => f(e.view, event));
}

const caretAt = (e: Editor, pos: number) => { e.view.dispatch(e.state.tr.setSelection(TextSelection.create(e.state.doc, pos))); };
const text = (e: Editor) => e.state.doc.textContent;

describe('a quote typed after a dash', () => {
  it.each([
    ['a quotation after a dash opens', 'he cried—"Look!"', 'he cried—“Look!”'],
    ['a quotation after a typed dash opens', 'he cried--"Look!"', 'he cried—“Look!”'],
    ['a quotation opening with a digit', 'the score—"3 to 1"', 'the score—“3 to 1”'],
    ['a quotation opening with a bracket', 'he said—"(quietly) go"', 'he said—“(quietly) go”'],
    ['a single quotation after a dash', "she said—'Go!'", 'she said—‘Go!’'],
    ['an interrupted speech before a space', 'but--" he said', 'but—” he said'],
    ['one hyphen before a space', 'Well -" he began', 'Well -” he began'],
    ['an interrupted speech at the end', '"I was going to—"', '“I was going to—”'],
    ['a dash and a quote before a comma', '"but—", he said', '“but—”, he said'],
    ['a single quote at the start and after a dash', "'I was going—' she said", '‘I was going—’ she said'],
    ['an elision after a hyphen', "rock-'n'-roll", 'rock-’n’-roll'],
    ['an elided word after a dash', "they sang—'round the fire", 'they sang—’round the fire'],
    ['a word that only starts like an elision', "she sang—'tisket, a-tasket'", 'she sang—‘tisket, a-tasket’'],
    ['a year after a dash', "the class of—'99", 'the class of—’99'],
  ])('%s', (_name, typed, expected) => {
    const e = make();
    type(e, typed);
    expect(text(e)).toBe(expected);
  });

  it('reads the whole word after it when typing in front of text already there', () => {
    const e = make('ound the fire');
    caretAt(e, 1);
    type(e, "sang—'r");
    expect(text(e)).toBe('sang—’round the fire');
  });

  it.each([
    ['Backspace', (e: Editor) => { press(e, 'Backspace'); }],
    ['undo', (e: Editor) => { press(e, 'z', { ctrlKey: true }); }],
  ])('%s right after the turn brings the closing quote back, and it then stays', (_name, undo) => {
    const e = make();
    type(e, 'he cried—"L');
    expect(text(e)).toBe('he cried—“L');
    undo(e);
    expect(text(e)).toBe('he cried—”L');
    type(e, 'ook');
    expect(text(e)).toBe('he cried—”Look');
  });

  it('leaves stored quotes alone, on opening and when typing after them', () => {
    const e = make('he cried—”');
    expect(text(e)).toBe('he cried—”');
    caretAt(e, e.state.doc.content.size - 1);
    type(e, 'Look');
    expect(text(e)).toBe('he cried—”Look');

    // Typed earlier, then saved and opened again: stored now.
    const typed = make();
    type(typed, 'he cried—"');
    loadIntoEditor(typed, typed.getJSON() as DocNode, true);
    caretAt(typed, typed.state.doc.content.size - 1);
    type(typed, 'Look');
    expect(text(typed)).toBe('he cried—”Look');
  });
});
