import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';

import type { Block, BookDocument } from './bookDocument';
import { TINY_PNG } from './testPictures';
import { buildManuscriptDocx, manuscriptSurname, pictureKindFromName, type ManuscriptPicture } from './manuscriptDocx';

const documentOf = (blocks: Block[], author = 'Mary Ann Evans'): BookDocument =>
  ({ title: 'Night Road', author, blocks, wordCount: 0, sceneCount: 0, chapterCount: 0 });
const para = (text: string, align?: 'center'): Block => (align ? { type: 'paragraph', runs: [{ text }], align } : { type: 'paragraph', runs: [{ text }] });

async function partsOf(document: BookDocument, pictures?: Map<string, ManuscriptPicture>) {
  const zip = await JSZip.loadAsync(await buildManuscriptDocx(document, undefined, pictures));
  const read = async (path: string) => (await zip.file(path)?.async('string')) ?? '';
  const files = Object.keys(zip.files);
  const header = await read(files.find((f) => /^word\/header\d*\.xml$/.test(f)) ?? '');
  return { body: await read('word/document.xml'), rels: await read('word/_rels/document.xml.rels'), styles: await read('word/styles.xml'), core: await read('docProps/core.xml'), header };
}

/** Each body paragraph's text with its first-line indent and page break, in order. */
function paragraphs(body: string): string[] {
  return [...body.matchAll(/<w:p\/>|<w:p>.*?<\/w:p>/gs)].map(([xml]) => {
    const text = [...xml.matchAll(/<w:t[^>]*>([^<]*)<\/w:t>/g)].map((m) => m[1]).join('');
    const indent = /w:firstLine="(\d+)"/.exec(xml)?.[1];
    return `${/w:type="page"/.test(xml) ? '[page]' : ''}${text}${indent ? ` (${indent})` : ''}`;
  });
}

describe('buildManuscriptDocx', () => {
  it('sets the page, the type, the spacing and the running head', async () => {
    const { body, styles, core, header } = await partsOf(documentOf([para('Text.')]));
    expect(body).toMatch(/<w:pgSz w:w="11906" w:h="16838"/);
    expect(body).toMatch(/<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" w:footer="708"/);
    expect(body).toMatch(/<w:spacing w:line="480" w:lineRule="auto"\/>/);
    expect(styles).toMatch(/<w:rFonts w:ascii="Courier Prime" w:cs="Courier Prime" w:eastAsia="Courier Prime" w:hAnsi="Courier Prime"\/><w:sz w:val="24"\/>/);
    expect(header).toContain('<w:jc w:val="right"/>');
    expect(header).toContain('Evans / NIGHT ROAD / ');
    expect(header).toMatch(/PAGE/);
    expect(core).toContain('<dc:creator>Mary Ann Evans</dc:creator>');
    expect(core).toContain('<dc:title>Night Road</dc:title>');
  });

  it('names an empty author Author in the running head and Unknown as the creator', async () => {
    const { core, header } = await partsOf(documentOf([para('x')], '  '));
    expect(header).toContain('Author / NIGHT ROAD / ');
    expect(core).toContain('<dc:creator>Unknown</dc:creator>');
  });

  it('indents only a body paragraph that follows another, and starts every chapter on a new page', async () => {
    const { body } = await partsOf(documentOf([
      { type: 'titlePage', title: 'Night Road', author: 'Ann' },
      { type: 'partBreak', text: 'Book One' },
      { type: 'chapterBreak', id: 'a', heading: 'Chapter 1', subheading: 'Arrival' },
      para('First.'), para('Second.'), para('Centred.', 'center'), para('After centred.'),
      { type: 'sceneBreak', text: '#' }, para('After break.'),
      { type: 'quote', paragraphs: [{ runs: [{ text: 'Quoted.' }] }] }, para('After quote.'),
      { type: 'chapterBreak', id: 'b', heading: 'Chapter 2', subheading: '' },
      para('Third.'),
    ]));
    expect(paragraphs(body)).toEqual([
      '', 'Night Road', 'Ann', '[page]',
      'Book One',
      '[page]Chapter 1', 'Arrival', '',
      'First.', 'Second. (720)', 'Centred.', 'After centred. (720)',
      '#', 'After break.',
      'Quoted.', 'After quote.',
      '[page]Chapter 2', '',
      'Third.',
    ]);
  });

  it('restarts the numbering of each ordered list and bullets the others', async () => {
    const list = (ordered: boolean): Block => ({ type: 'list', ordered, items: [[{ text: 'a' }], [{ text: 'b' }]] });
    const { body } = await partsOf(documentOf([list(true), list(false), list(true)]));
    const numIds = [...body.matchAll(/<w:numId w:val="(\d+)"\/>/g)].map((m) => m[1]);
    expect(numIds).toHaveLength(6);
    expect(new Set(numIds).size).toBe(3);
    expect(numIds[0]).toBe(numIds[1]);
  });

  it('embeds a picture it has and shows the alt text of one it lacks', async () => {
    const { body } = await partsOf(documentOf([
      { type: 'image', name: 'a.png', alt: 'Map', placement: 'half' },
      { type: 'image', name: 'b.webp', alt: '', placement: 'full' },
    ]), new Map([['a.png', { data: TINY_PNG, type: 'png', ratio: 2 }]]));
    // 234 by 117 pixels at 9525 EMU each.
    expect(body).toContain('<wp:extent cx="2228850" cy="1114425"/>');
    expect(paragraphs(body)).toContain('[b.webp]');
  });

  it('writes the marks, line breaks and links of runs', async () => {
    const { body, rels } = await partsOf(documentOf([{ type: 'paragraph', runs: [
      { text: 'plain' }, { text: 'b', bold: true }, { text: 'i', italic: true }, { text: 's', strike: true },
      { text: '', break: true }, { text: 'link', href: 'https://example.com/a?b=1&c=2' },
    ] }]));
    expect(body).toContain('<w:r><w:t xml:space="preserve">plain</w:t></w:r>');
    expect(body).toContain('<w:r><w:rPr><w:b/><w:bCs/></w:rPr><w:t xml:space="preserve">b</w:t></w:r>');
    expect(body).toContain('<w:r><w:rPr><w:i/><w:iCs/></w:rPr><w:t xml:space="preserve">i</w:t></w:r>');
    expect(body).toContain('<w:r><w:rPr><w:strike/></w:rPr><w:t xml:space="preserve">s</w:t></w:r>');
    expect(body).toContain('<w:br/>');
    // The writer's relationship ids are random and may hold '-' or '_'.
    const id = /<w:hyperlink [^>]*r:id="([^"]+)"[^>]*>.*?link.*?<\/w:hyperlink>/.exec(body)?.[1] ?? 'none';
    expect(rels).toMatch(new RegExp(`Id="${id.replace(/[-]/g, '\\-')}"[^>]*Target="https://example.com/a\\?b=1&amp;c=2"[^>]*TargetMode="External"`));
  });

  it('removes characters XML does not allow and escapes markup', async () => {
    const { body } = await partsOf(documentOf([para('a\u0001b <script> & \uFFFE"c"')]));
    expect(body).toContain('ab &lt;script&gt; &amp; &quot;c&quot;');
    expect(body).not.toMatch(/[\u0001\uFFFE]/);
  });
});

describe('names for the manuscript', () => {
  it.each([
    ['photo.PNG', 'png'], ['a.jpeg', 'jpg'], ['a.jpg', 'jpg'], ['a.gif', 'gif'], ['a.bmp', 'bmp'], ['a.webp', null], ['a.svg', null], ['noext', null],
  ])('pictureKindFromName(%s) is %s', (name, kind) => {
    expect(pictureKindFromName(name)).toBe(kind);
  });
  it.each([['Mary Ann Evans', 'Evans'], ['  Plato ', 'Plato'], ['', 'Author']])('manuscriptSurname(%j) is %s', (author, surname) => {
    expect(manuscriptSurname(author)).toBe(surname);
  });
});
