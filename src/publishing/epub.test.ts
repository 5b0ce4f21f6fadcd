import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';

import type { BookDocument } from './bookDocument';
import { buildEpub, epubPictureName, xhtmlPage } from './epub';
import { DEFAULT_LOOK, normalizeLook } from '../data/design/look';
import { TINY_PNG } from './testPictures';
import { bookFontFiles } from '../../tools/bookFonts';

const document: BookDocument = {
  title: 'Night <Road>',
  author: '',
  blocks: [
    { type: 'titlePage', title: 'Night <Road>', author: '' },
    { type: 'chapterBreak', id: 'a', heading: 'Chapter 1', subheading: '' },
    { type: 'paragraph', runs: [{ text: 'Text.' }] },
    { type: 'image', name: 'gone.png', alt: 'A lost map', placement: 'full' },
    { type: 'image', name: 'gone2.png', alt: '', placement: 'full' },
    { type: 'image', name: 'p.webp', alt: '', placement: 'full' },
  ],
  wordCount: 1,
  sceneCount: 1,
  chapterCount: 1,
};

/** Name and compression method of each local file header, in archive order. */
function localEntries(bytes: Uint8Array): { name: string; method: number }[] {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const found: { name: string; method: number }[] = [];
  for (let at = 0; view.getUint32(at, true) === 0x04034b50;) {
    const size = view.getUint32(at + 18, true);
    const nameLength = view.getUint16(at + 26, true);
    const extraLength = view.getUint16(at + 28, true);
    found.push({ name: new TextDecoder().decode(bytes.subarray(at + 30, at + 30 + nameLength)), method: view.getUint16(at + 8, true) });
    at += 30 + nameLength + extraLength + size;
  }
  return found;
}

async function entries(bytes: Uint8Array) {
  const zip = await JSZip.loadAsync(bytes);
  const read = async (path: string) => (await zip.file(path)?.async('string')) ?? '';
  return { zip, read, names: Object.keys(zip.files) };
}

describe('buildEpub', () => {
  it('stores every entry uncompressed with the mimetype first', async () => {
    const bytes = await buildEpub(document, DEFAULT_LOOK, new Map(), undefined, new Map());
    const stored = localEntries(bytes);
    expect(stored[0]).toEqual({ name: 'mimetype', method: 0 });
    expect(new TextDecoder().decode(bytes.subarray(38, 58))).toBe('application/epub+zip');
    expect(stored.filter((entry) => entry.method !== 0)).toEqual([]);
    expect(stored.length).toBeGreaterThan(5);
  });

  it('without a cover, has no cover items and starts the spine with the first section', async () => {
    const { names, read } = await entries(await buildEpub(document, DEFAULT_LOOK, new Map(), undefined, new Map()));
    expect(names.filter((n) => n.endsWith('.xhtml'))).toEqual(['OEBPS/titlepage.xhtml', 'OEBPS/sec1.xhtml', 'OEBPS/nav.xhtml']);
    const opf = await read('OEBPS/content.opf');
    expect(opf).not.toContain('cover');
    expect(opf).toContain('<spine>\n    <itemref idref="titlepage"/>\n    <itemref idref="sec1"/>\n    <itemref idref="nav" linear="no"/>\n  </spine>');
    expect(opf).toContain('<dc:title>Night &lt;Road&gt;</dc:title>');
    expect(opf).toContain('<dc:creator>Unknown</dc:creator>');
    expect(opf).toMatch(/<meta property="dcterms:modified">\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ<\/meta>/);
    const nav = await read('OEBPS/nav.xhtml');
    expect(nav).not.toContain('Cover');
    expect(nav).toContain('<a epub:type="bodymatter" href="sec1.xhtml">Start of content</a>');
    expect(await read('OEBPS/sec1.xhtml')).toContain('<body epub:type="bodymatter">');
  });

  it('packs the cover, re-encoded pictures under their new name, and shows missing ones by their description', async () => {
    const pictures = new Map([['p.webp', { data: TINY_PNG, mime: 'image/png' }], ['x.avif', { data: TINY_PNG, mime: 'image/avif' }]]);
    const cover = { name: 'c.jpeg', data: TINY_PNG, mime: 'image/jpeg' };
    const { names, read } = await entries(await buildEpub(document, DEFAULT_LOOK, new Map(), cover, pictures));
    expect(names).toContain('OEBPS/images/p.png');
    expect(names).not.toContain('OEBPS/images/x.avif');
    const chapter = await read('OEBPS/sec1.xhtml');
    expect(chapter).toContain('<p>[A lost map]</p>\n<div class="figure"><img src="images/p.png" alt="" style="width: 100%"/></div>');
    expect(chapter).not.toContain('gone2');
    const opf = await read('OEBPS/content.opf');
    expect(opf).toContain('<item id="img0" href="images/p.png" media-type="image/png"/>');
    expect(opf).toContain('<item id="cover-image" href="c.jpeg" media-type="image/jpeg" properties="cover-image"/>');
    expect(opf).toContain('<spine>\n    <itemref idref="cover"/>');
    expect(await read('OEBPS/cover.xhtml')).toContain('<img src="c.jpeg" alt="Night &lt;Road&gt;"/>');
  });

  it('writes the font rules only when every font of the look came', async () => {
    const some = new Map([['eb-garamond-400-normal.woff2', new Uint8Array([1])]]);
    const { read, names } = await entries(await buildEpub(document, DEFAULT_LOOK, some, undefined, new Map()));
    expect(names).toContain('OEBPS/fonts/eb-garamond-400-normal.woff2');
    expect(await read('OEBPS/style.css')).not.toContain('@font-face');
    const all = new Map(['400-normal', '400-italic', '700-normal', '700-italic'].flatMap((v) => [
      [`eb-garamond-${v}.woff2`, new Uint8Array([1])] as const, [`eb-garamond-latin-ext-${v}.woff2`, new Uint8Array([1])] as const,
    ]));
    const css = await (await entries(await buildEpub(document, DEFAULT_LOOK, all, undefined, new Map()))).read('OEBPS/style.css');
    expect(css.match(/@font-face/g)).toHaveLength(8);
  });

  const describedPhoto: BookDocument = { ...document, blocks: document.blocks.map((b) => (b.type === 'image' && b.name === 'p.webp' ? { ...b, alt: 'A photo' } : b)) };
  it.each([
    ['text only', document, new Map(), ['accessMode textual', 'accessModeSufficient textual', 'features structuralNavigation tableOfContents readingOrder', 'conformsTo EPUB Accessibility 1.1 - WCAG 2.1 Level AA']],
    ['a picture without description', document, new Map([['p.webp', { data: TINY_PNG, mime: 'image/png' }]]),
      ['accessMode textual visual', 'accessModeSufficient textual,visual', 'features structuralNavigation tableOfContents readingOrder']],
    ['every picture described', describedPhoto, new Map([['p.webp', { data: TINY_PNG, mime: 'image/png' }]]),
      ['accessMode textual visual', 'accessModeSufficient textual', 'features structuralNavigation tableOfContents readingOrder alternativeText', 'conformsTo EPUB Accessibility 1.1 - WCAG 2.1 Level AA']],
  ] as const)('declares how a book of %s can be read', async (_, book, pictures, declared) => {
    const { read } = await entries(await buildEpub(book, DEFAULT_LOOK, new Map(), undefined, pictures));
    const opf = await read('OEBPS/content.opf');
    const values = (property: string) => [...opf.matchAll(new RegExp(`<meta property="${property}">([^<]*)</meta>`, 'g'))].map((m) => m[1]).join(' ');
    expect([
      `accessMode ${values('schema:accessMode')}`,
      `accessModeSufficient ${values('schema:accessModeSufficient')}`,
      `features ${values('schema:accessibilityFeature')}`,
      ...(values('dcterms:conformsTo') === '' ? [] : [`conformsTo ${values('dcterms:conformsTo')}`]),
    ]).toEqual(declared);
    expect(values('schema:accessibilityHazard')).toBe('none');
    expect(values('schema:accessibilitySummary')).not.toBe('');
    expect(opf).toContain('<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="bookid" xml:lang="en">');
    expect(await read('OEBPS/nav.xhtml')).toContain('<nav epub:type="toc" id="toc" role="doc-toc">');
  });

  it('packs the subsets of every face that the text needs, where the family has them', async () => {
    const fonts = new Map(bookFontFiles().filter((f) => f.name.endsWith('.woff2')).map((f) => [f.name, new Uint8Array([1])]));
    const look = normalizeLook({ body: { fontId: 'garamond' }, chapter: { fontId: 'baskerville', dropCap: 'none' }, part: { fontId: 'garamond' }, titlePage: { fontId: 'garamond' } });
    const text: BookDocument = { ...document, blocks: [...document.blocks, { type: 'paragraph', runs: [{ text: 'Łódź, Αθήνα' }] }] };
    const { names, read } = await entries(await buildEpub(text, look, fonts, undefined, new Map()));
    const packed = names.filter((n) => n.endsWith('400-normal.woff2'));
    expect(packed).toEqual([
      'OEBPS/fonts/eb-garamond-latin-ext-400-normal.woff2', 'OEBPS/fonts/eb-garamond-greek-400-normal.woff2', 'OEBPS/fonts/eb-garamond-400-normal.woff2',
      // Libre Baskerville has no Greek: a reader takes it from the stack's other faces.
      'OEBPS/fonts/libre-baskerville-latin-ext-400-normal.woff2', 'OEBPS/fonts/libre-baskerville-400-normal.woff2',
    ]);
    const css = await read('OEBPS/style.css');
    expect(css.match(/@font-face/g)).toHaveLength(4 * 3 + 4 * 2);
    expect(css).toContain('src: url("fonts/eb-garamond-greek-700-italic.woff2") format("woff2"); unicode-range: U+0370-0377,');
  });

  it('gives an empty book one section holding its title', async () => {
    const empty = { ...document, title: '', blocks: [] };
    const { read } = await entries(await buildEpub(empty, DEFAULT_LOOK, new Map(), undefined, new Map()));
    expect(await read('OEBPS/front.xhtml')).toContain('<title>Untitled</title>');
  });
});

describe('EPUB names and pages', () => {
  it.each([
    ['a.webp', 'image/png', 'a.png'], ['a.JPEG', 'image/jpeg', 'a.JPEG'], ['a.jpg', 'image/jpeg', 'a.jpg'], ['noext', 'image/png', 'noext.png'],
  ])('packs %s of type %s as %s', (name, mime, packed) => {
    expect(epubPictureName(name, mime)).toBe(packed);
  });

  it('escapes the page title and marks the body type only when given', () => {
    const page = xhtmlPage('A & "B"', '<p/>');
    expect(page).toContain('<title>A &amp; &quot;B&quot;</title>');
    expect(page).toContain('<body>');
    expect(xhtmlPage('t', '', 'cover')).toContain('<body epub:type="cover">');
  });
});
