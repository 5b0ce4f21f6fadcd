// @vitest-environment jsdom
import type { Editor } from '@tiptap/core';
import { Selection } from '@tiptap/pm/state';
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

import type { DocNode } from '../data/content/parseDoc';
import { contentPlainText } from '../data/content/plainText';
import { appDb } from '../data/records/db';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { paneEditor } from './editorTestSupport';
import { loadIntoEditor, UNSHOWN_FORMATTING_NOTICE } from './loadIntoEditor';
import { storeSession } from './useDocumentSession';

let editor: Editor | undefined;
afterEach(() => {
  editor?.destroy();
  editor = undefined;
});

/** The scene S1, stored as `doc`, open in an editor with the pane's own extensions and a session writing through the store. */
async function openScene(doc: DocNode) {
  const content = JSON.stringify(doc);
  await openBook({ p1: { c1: ['S1'] } });
  await appDb.scenes.update('S1', { content });
  await state().load();
  const e = paneEditor('S1');
  editor = e;
  const session = storeSession(e, () => undefined);
  session.sync({ id: 'S1', title: 'S1', kind: 'scene', content });
  e.on('update', () => { session.edited(); });
  return { e, session, content };
}

/** Every word of the stored JSON's texts, wherever in the tree they stand. */
function storedWords(node: unknown): string[] {
  const texts: string[] = [];
  const walk = (value: unknown) => {
    if (typeof value !== 'object' || value === null) return;
    const { text, content } = value as { text?: unknown; content?: unknown };
    if (typeof text === 'string') texts.push(text);
    if (Array.isArray(content)) content.forEach(walk);
    texts.push(' ');
  };
  walk(node);
  return texts.join('').split(/\s+/).filter((w) => w !== '');
}

const words = (stored: string) => contentPlainText(stored).split(/\s+/).filter((w) => w !== '');
const text = (value: string, marks?: DocNode['marks']): DocNode => (marks ? { type: 'text', text: value, marks } : { type: 'text', text: value });
const para = (...content: DocNode[]): DocNode => ({ type: 'paragraph', content });
const doc = (...content: DocNode[]): DocNode => ({ type: 'doc', content });
const PROSE = para(text('Three years of careful prose.'));

describe('a stored scene holding what the editor does not know', () => {
  beforeEach(async () => {
    await resetStore();
  });

  it.each<[string, DocNode, boolean]>([
    ['a node inside a paragraph', doc(para(text('Three years of '), { type: 'emoji', attrs: { name: 'quill' }, content: [text('careful')] }, text(' prose.'))), true],
    ['a node at the top level', doc(PROSE, { type: 'image', attrs: { src: 'x.png' } }, para(text('After the picture.'))), true],
    ['a node with children', doc(
      { type: 'callout', attrs: { tone: 'warm' }, content: [PROSE, { type: 'taskList', content: [{ type: 'taskItem', attrs: { checked: true }, content: [para(text('Buy ink.'))] }] }] },
      { type: 'bulletList', content: [{ type: 'listItem', content: [para(text('Listed'), { type: 'footnote', content: [para(text('with a note'))] })] }] },
    ), true],
    ['a node whose own text is all it holds', doc({ type: 'pullQuote', text: 'Three years\nof careful prose.' }), true],
    ['an unknown mark', doc(para(text('Three years of '), text('careful', [{ type: 'textStyle', attrs: { color: 'red' } }, { type: 'bold' }]), text(' prose.'))), true],
    ['a known node where it cannot stand', doc({ type: 'listItem', content: [PROSE] }, text('Loose words.')), true],
    ['an unknown attribute', doc({ type: 'paragraph', attrs: { align: 'center', indent: 2 }, content: [text('Three years of careful prose.', [{ type: 'bold', attrs: { weight: 700 } }])] }), false],
  ])('opens, takes an edit and saves with every stored word: %s', async (_name, stored, noticed) => {
    const { e, session, content } = await openScene(stored);
    state().setNotice(undefined);
    // Taking the same document in again (as after a save) says nothing more.
    loadIntoEditor(e, content, false);
    expect(state().notice).toBeUndefined();
    loadIntoEditor(e, content, true);
    expect(state().notice).toBe(noticed ? UNSHOWN_FORMATTING_NOTICE : undefined);
    expect(e.isEmpty).toBe(false);

    e.chain().setTextSelection(Selection.atStart(e.state.doc).from).insertContent('New. ').run();
    await session.flush();
    const saved = (await appDb.scenes.get('S1'))?.content ?? '';
    expect(words(saved)).toEqual(['New.', ...storedWords(stored)]);
  });

  it('keeps the formatting the editor knows beside what it cannot show', async () => {
    const { e } = await openScene(doc(
      { type: 'bulletList', content: [{ type: 'listItem', content: [para(text('Listed', [{ type: 'italic' }, { type: 'textStyle' }]), { type: 'chip', text: '!' })] }] },
      { type: 'heading', attrs: { level: 2 }, content: [text('Heading')] },
    ));
    expect(e.getJSON().content.slice(0, 2)).toMatchObject([
      { type: 'bulletList', content: [{ type: 'listItem', content: [{ type: 'paragraph', content: [text('Listed', [{ type: 'italic' }]), text('!')] }] }] },
      { type: 'heading', attrs: { level: 2 }, content: [text('Heading')] },
    ]);
  });
});
