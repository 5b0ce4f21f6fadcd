import { describe, expect, it } from 'vitest';

import { copyrightPageDoc } from '../content/copyrightPageDoc';
import { isMatterIncluded, matterKind } from './matterKind';
import { parseDoc } from '../content/parseDoc';
import { docPlainText } from '../content/plainText';
import type { ExportTarget, MatterItem } from '../records/records';

describe('matterKind', () => {
  it.each([
    ['Dedication', 'dedication'],
    ['  Blank page 2 ', 'blank'],
    ['Acknowledgments', 'acknowledgements'],
    ['Also by the author', 'alsoBy'],
    ['Copyright notice', 'copyright'],
    ['ABOUT THE AUTHOR', 'aboutAuthor'],
    ['Prologue note', 'prologueNote'],
    ['Prefaces', undefined],
    ['My dedication', undefined],
    ['', undefined],
  ])('the title %j gives %j', (title, kind) => {
    expect(matterKind({ title })).toBe(kind);
  });

  it('keeps a page’s own kind whatever its title says', () => {
    expect(matterKind({ title: 'Dedication', kind: 'epigraph' })).toBe('epigraph');
  });
});

describe('isMatterIncluded', () => {
  const targets: ExportTarget[] = ['manuscript', 'ebook', 'print'];
  it.each<[string, Pick<MatterItem, 'included' | 'includeIn'>, boolean[]]>([
    ['left out', { included: false }, [false, false, false]],
    ['left out, ebook only', { included: false, includeIn: 'ebook' }, [false, false, false]],
    ['both editions', { included: true }, [true, true, true]],
    ['ebook only', { included: true, includeIn: 'ebook' }, [true, true, false]],
    ['print only', { included: true, includeIn: 'print' }, [true, false, true]],
  ])('%s', (_, item, expected) => {
    expect(targets.map((t) => isMatterIncluded(item, t))).toEqual(expected);
  });
});

describe('copyrightPageDoc', () => {
  it('fills in the title, year and author, or placeholders when they are blank', () => {
    const lines = (title: string, author: string) =>
      docPlainText(parseDoc(copyrightPageDoc({ title, author }, 2031))).split('\n');
    const filled = lines('  The Long Tide ', ' Ada Quill ');
    expect(filled).toHaveLength(10); // nine paragraphs, each ending in a line feed
    expect(filled.slice(0, 3)).toEqual(['The Long Tide', 'Copyright © 2031 Ada Quill', '']);
    expect(filled[7]).toBe('First edition');
    expect(filled[8]).toBe('ISBN 000-0-0000000-0-0');
    expect(lines(' ', '').slice(0, 2)).toEqual(['Title', 'Copyright © 2031 Author name']);
  });
});
