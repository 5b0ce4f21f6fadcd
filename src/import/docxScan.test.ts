import { describe, expect, it } from 'vitest';

import { markParagraphs, scanDocumentXml } from './docxScan';

describe('the document part scan on tags that never close', () => {
  // Not well-formed, as a crafted file may be: the scan must still come back.
  const count = 200_000;

  it('marks no paragraph whose start tag never ends', () => {
    const xml = '<w:p '.repeat(count);
    expect(markParagraphs(xml, Infinity)).toBe(xml);
  });

  it('finds no page break in a break tag that never ends', () => {
    expect(scanDocumentXml(`<w:p><w:r><w:t>Words</w:t></w:r></w:p><w:p>${'<w:br '.repeat(count)}`).breaks).toEqual(new Set());
  });
});
