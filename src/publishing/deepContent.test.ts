import { describe, expect, it } from 'vitest';

import { MAX_DOC_DEPTH, parseDoc, type DocNode } from '../data/content/parseDoc';
import { contentPlainText } from '../data/content/plainText';
import { mentionedEntityIds } from '../data/content/mentions';
import { searchScenes } from '../data/content/searchProject';
import { collectDocImages } from '../data/pictures/referencedPictures';
import { parseProjectBackup, TOO_DEEP_MESSAGE } from '../data/folders/projectBackup';
import { compilePrintDocument } from '../print/printDocument';
import { DEFAULT_BOOK_CONTENT } from '../data/design/bookContent';
import { renderBookSections } from './bookHtml';
import { buildDocument } from './buildDocument';
import { DEFAULT_COMPILE_SETTINGS } from '../data/design/compileSettings';
import { DEFAULT_LOOK } from '../data/design/look';
import { documentToMarkdown } from './markdown';
import { chaptersOf } from './testBook';

/** Quotations in quotations, `levels` deep, with words at the bottom; built without recursion. */
function nested(levels: number): string {
  let json = '{"type":"paragraph","content":[{"type":"text","text":"deep down"}]}';
  const open = '{"type":"blockquote","content":[';
  json = open.repeat(levels) + json + ']}'.repeat(levels);
  return `{"type":"doc","content":[${json},{"type":"paragraph","content":[{"type":"text","text":"after"}]}]}`;
}

/** How deep a tree goes, without recursion. */
function depthOf(doc: DocNode): number {
  let deepest = 0;
  const stack: [DocNode, number][] = [[doc, 0]];
  for (let next = stack.pop(); next !== undefined; next = stack.pop()) {
    deepest = Math.max(deepest, next[1]);
    for (const child of next[0].content ?? []) stack.push([child, next[1] + 1]);
  }
  return deepest;
}

describe('a scene nested far deeper than the editor ever writes', () => {
  const levels = 100_000;
  const content = nested(levels);
  const book = chaptersOf([{ title: 'Deep', scenes: [content] }]);

  it('is read capped, keeping its words', () => {
    const doc = parseDoc(content);
    expect(depthOf(doc)).toBeLessThanOrEqual(MAX_DOC_DEPTH + 1);
    expect(contentPlainText(content)).toContain('deep down');
    expect(contentPlainText(content)).toContain('after');
  });

  it.each([
    ['compile and Markdown', () => documentToMarkdown(buildDocument(book, DEFAULT_COMPILE_SETTINGS))],
    ['ebook', () => renderBookSections(buildDocument(book, DEFAULT_COMPILE_SETTINGS), DEFAULT_LOOK).sections.map((s) => s.html).join('')],
    ['print', () => JSON.stringify(compilePrintDocument(book, DEFAULT_BOOK_CONTENT, []))],
    ['search', () => `${String(searchScenes(book, 'down', { caseSensitive: false, wholeWord: false })[0]?.total)} deep down`],
    ['mentions', () => `${String(mentionedEntityIds(content).length)} deep down`],
    ['pictures', () => `${String(collectDocImages(content).length)} deep down`],
  ])('goes through %s without overflowing the stack', (_, run) => {
    expect(run()).toContain('deep down');
  });

  it('is refused when read from a project file, with the reason', () => {
    const file = {
      format: 'novel-app-backup',
      version: 5,
      project: { id: 'p', title: 'Deep' },
      parts: [{ id: 'a', projectId: 'p' }],
      chapters: [{ id: 'c', projectId: 'p', partId: 'a' }],
      scenes: [{ id: 's', projectId: 'p', chapterId: 'c', content: nested(5_000) }],
    };
    expect(() => parseProjectBackup(JSON.stringify(file))).toThrow(TOO_DEEP_MESSAGE);
    file.scenes[0] = { id: 's', projectId: 'p', chapterId: 'c', content: nested(MAX_DOC_DEPTH - 2) };
    expect(parseProjectBackup(JSON.stringify(file)).scenes).toHaveLength(1);
  });
});
