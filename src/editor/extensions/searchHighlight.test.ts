// @vitest-environment jsdom
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { afterEach, describe, expect, it } from 'vitest';

import { matchesOf } from '../matchPositions';
import { SearchHighlight } from './searchHighlight';

const editors: Editor[] = [];
afterEach(() => {
  for (const e of editors.splice(0)) e.destroy();
});

const search = { pattern: /the/gi as RegExp | undefined, active: -1 };

function make(html: string): Editor {
  const editor = new Editor({
    extensions: [StarterKit, SearchHighlight.configure({ getPattern: () => search.pattern, getActiveIndex: () => search.active })],
    content: html,
  });
  editors.push(editor);
  return editor;
}

/** What the editor draws: each highlighted run with its classes, in document order. */
function drawn(editor: Editor): string[] {
  return [...editor.view.dom.querySelectorAll('.search-hit')].map((el) => `${el.textContent}:${el.className}`);
}

/** What a search of the whole document from scratch would draw. */
function expected(editor: Editor): string[] {
  const pattern = search.pattern;
  if (!pattern) return [];
  return [...matchesOf(editor.state.doc, pattern)]
    .filter((m) => m.to > m.from)
    .map((m) => `${editor.state.doc.textBetween(m.from, m.to)}:search-hit${m.index === search.active ? ' is-active' : ''}`);
}

const refresh = (editor: Editor) => { editor.view.dispatch(editor.state.tr.setMeta('addToHistory', false)); };

const START = '<p>The cat sat on the mat.</p><p>Then <strong>the</strong> dog.</p><blockquote><p>Other text.</p></blockquote>';

describe('search highlighting kept from step to step', () => {
  it.each<[string, (e: Editor) => void]>([
    ['typing makes a match', (e) => e.chain().setTextSelection(10).insertContent('the ').run()],
    ['typing inside a match breaks it', (e) => e.chain().setTextSelection(18).insertContent('x').run()],
    ['a mark splitting a match ends it', (e) => e.chain().setTextSelection({ from: 17, to: 18 }).setBold().run()],
    ['removing the mark that split a match brings it back', (e) => e.chain().setTextSelection({ from: 28, to: 34 }).unsetBold().run()],
    ['Enter splits a block between matches', (e) => e.chain().setTextSelection(12).splitBlock().run()],
    ['deleting across two blocks joins them', (e) => e.chain().deleteRange({ from: 20, to: 30 }).run()],
    ['a match in a nested block', (e) => e.chain().setTextSelection(45).insertContent(' the').run()],
    ['the whole document replaced', (e) => e.commands.setContent('<p>the end, the other, then the rest</p>')],
    // As the store's copy is taken in: one step over the whole document.
    ['the whole document written again with one word changed', (e) => e.commands.setContent(START.replace('dog', 'them'))],
    ['the whole document written again unchanged', (e) => e.commands.setContent(START)],
    ['undo of a change', (e) => { e.chain().setTextSelection(10).insertContent('the ').run(); e.commands.undo(); }],
  ])('%s', (_name, change) => {
    search.pattern = /the/gi;
    search.active = 3;
    const editor = make(START);
    change(editor);
    expect(drawn(editor)).toEqual(expected(editor));
    expect(drawn(editor).filter((hit) => hit.includes('is-active'))).toHaveLength(1);
  });

  it('follows the search as it changes, is cleared, and marks the active match by its number', () => {
    search.pattern = /the/gi;
    search.active = -1;
    const editor = make(START);
    expect(drawn(editor)).toEqual(['The:search-hit', 'the:search-hit', 'The:search-hit', 'the:search-hit', 'the:search-hit']);
    search.pattern = /at/g;
    search.active = 1;
    refresh(editor);
    expect(drawn(editor)).toEqual(['at:search-hit', 'at:search-hit is-active', 'at:search-hit']);
    // Typing a match before the active one moves the mark on to the match now numbered 1.
    editor.chain().setTextSelection(1).insertContent('at ').run();
    expect(drawn(editor)).toEqual(expected(editor));
    expect(drawn(editor)[1]).toBe('at:search-hit is-active');
    search.pattern = undefined;
    refresh(editor);
    expect(drawn(editor)).toEqual([]);
  });
});
