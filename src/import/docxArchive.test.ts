import JSZip from 'jszip';
import mammoth from 'mammoth';
import { afterEach, describe, expect, it, vi } from 'vitest';

import { openDocxArchive, TOO_LARGE_INFLATED } from './docxArchive';
import { para } from './docxFixture';
import { readDocxManuscript } from './readDocxManuscript';

const LIMIT = 100_000;
// Well over the cap once inflated, a few hundred bytes deflated.
const BOMB = ' '.repeat(4 * LIMIT);
const TYPE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';

const rels = (...entries: [string, string][]) =>
  `<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">${entries
    .map(([type, target], i) => `<Relationship Id="rId${String(i)}" Type="${TYPE}/${type}" Target="${target}"/>`)
    .join('')}</Relationships>`;
const documentXml = (body: string) => `<?xml version="1.0"?><w:document xmlns:w="${W}"><w:body>${body}</w:body></w:document>`;
const DOCUMENT = documentXml(para('Chapter One') + para('It rained.'));

/** A package whose main document is `main`, with `files` beside it. */
async function archive(main: string, files: Record<string, string>): Promise<Uint8Array> {
  const zip = new JSZip();
  zip.file('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>');
  zip.file('_rels/.rels', rels(['officeDocument', main]));
  for (const [name, text] of Object.entries(files)) zip.file(name, text);
  return zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('openDocxArchive', () => {
  it.each<[string, string, Record<string, string>]>([
    ['a main document under another name', 'word/main.bin', { 'word/main.bin': BOMB }],
    ['a main document outside the word folder', '/story/text', { 'story/text': BOMB }],
    ['styles', 'word/document.xml', { 'word/document.xml': DOCUMENT, 'word/styles.xml': BOMB }],
    ['footnotes named by a relationship', 'word/document.xml', {
      'word/document.xml': DOCUMENT,
      'word/_rels/document.xml.rels': rels(['footnotes', 'notes.dat']),
      'word/notes.dat': BOMB,
    }],
    ['numbering reached only through a relationship', 'word/document.xml', {
      'word/document.xml': DOCUMENT,
      'word/_rels/document.xml.rels': rels(['numbering', '/extra/lists']),
      'extra/lists': BOMB,
    }],
    ['the relationships of the comments', 'word/document.xml', {
      'word/document.xml': DOCUMENT,
      'word/_rels/document.xml.rels': rels(['comments', 'remarks.xml']),
      'word/remarks.xml': '<w:comments/>',
      'word/_rels/remarks.xml.rels': BOMB,
    }],
    ['a style map of the converter’s own', 'word/document.xml', { 'word/document.xml': DOCUMENT, 'mammoth/style-map': BOMB }],
  ])('refuses a bomb in %s', async (_name, main, files) => {
    const bytes = await archive(main, files);
    expect(bytes.length).toBeLessThan(LIMIT / 10);
    await expect(openDocxArchive(bytes, LIMIT)).rejects.toThrow(TOO_LARGE_INFLATED);
  });

  it('leaves out of the count, and empty for the converter, what it never reads', async () => {
    const bytes = await archive('word/document.xml', {
      'word/document.xml': DOCUMENT,
      'word/_rels/document.xml.rels': `<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rIdImg" Type="${TYPE}/image" Target="media/a.png"/></Relationships>`,
      'word/media/a.png': BOMB,
      'customXml/item1.xml': BOMB,
    });
    const opened = await openDocxArchive(bytes, LIMIT);
    expect(opened.documentXml).toBe(DOCUMENT);
    const copy = await JSZip.loadAsync(await opened.forConverter());
    expect(await copy.file('word/media/a.png')?.async('string')).toBe('');
    expect(await copy.file('customXml/item1.xml')?.async('string')).toBe('');
    expect(await copy.file('word/document.xml')?.async('string')).toBe(DOCUMENT);
  });
});

describe('readDocxManuscript and the inflation cap', () => {
  it('reads a main document under another name', async () => {
    const bytes = await archive('word/main.bin', { 'word/main.bin': DOCUMENT });
    const { paragraphs } = await readDocxManuscript(bytes);
    expect(paragraphs.map((p) => p.text)).toEqual(['Chapter One', 'It rained.']);
  });

  it('refuses a renamed main document over the cap before the converter runs', async () => {
    const convert = vi.spyOn(mammoth, 'convertToHtml');
    const bytes = await archive('word/main.bin', { 'word/main.bin': documentXml(para(BOMB)) });
    await expect(readDocxManuscript(bytes, LIMIT)).rejects.toThrow(TOO_LARGE_INFLATED);
    expect(convert).not.toHaveBeenCalled();
  });

  // Parts that pass the cap, then grew several times over once every
  // paragraph end had its marker added: a closing tag that closes nothing
  // was marked too, and nothing bounded the markers of empty paragraphs.
  const nearCap = (unit: string) => unit.repeat(Math.floor((LIMIT - 1_000) / unit.length));
  it.each<[string, string]>([
    ['closing tags that close no paragraph', para('It rained.') + nearCap('</w:p>')],
    ['empty paragraphs by the thousand', para('It rained.') + nearCap('<w:p></w:p>')],
  ])('hands the converter no more than the cap allows: %s', async (_name, body) => {
    const convert = vi.spyOn(mammoth, 'convertToHtml');
    const bytes = await archive('word/document.xml', { 'word/document.xml': documentXml(body) });
    expect(bytes.length).toBeLessThan(LIMIT / 10);
    // Refused, or rejected by the converter as malformed: either way, bounded.
    await readDocxManuscript(bytes, LIMIT).catch(() => undefined);
    for (const [input] of convert.mock.calls) {
      expect((input as { buffer: Uint8Array }).buffer.length).toBeLessThan(LIMIT * 1.1);
    }
  });

  it('refuses a part whose paragraph markers would pass the cap, with the cap’s own message', async () => {
    const bytes = await archive('word/document.xml', { 'word/document.xml': documentXml(nearCap('<w:p></w:p>')) });
    await expect(readDocxManuscript(bytes, LIMIT)).rejects.toThrow(TOO_LARGE_INFLATED);
  });
});
