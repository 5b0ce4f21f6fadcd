// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

import { drawingOnlySvg, drawingOnlySvgBytes, undeclaredSvgBytes } from './svgDrawing';
import { CRAFTED_SVG, LAUGHS_SVG, NOT_IN_DRAWING } from './testPictures';

describe('an SVG kept as drawing only', () => {
  const drawing = drawingOnlySvg(CRAFTED_SVG) ?? '';

  it('leaves out scripts, handlers, foreign content and every reference outside the file', () => {
    for (const text of NOT_IN_DRAWING) expect(drawing, text).not.toContain(text);
  });

  it('keeps what it draws, as the engine and a reader find it', () => {
    for (const text of ['viewBox="0 0 100 20"', '<path d="M0 8L80 8L80 12L0 12Z" fill="url(#shade)"/>', '<circle cx="50" cy="16" r="3"/>', '<g><rect class="band" width="100" height="4"/></g>', '<g transform="translate(10 0)">', 'fill: url(#shade)', '<linearGradient id="shade">']) {
      expect(drawing).toContain(text);
    }
    // A drawing read again has nothing more to lose.
    expect(drawingOnlySvg(drawing)).toBe(drawing);
  });

  it('keeps the bytes of a file that only draws, pictures it holds within itself and comments included', () => {
    const svg = new TextEncoder().encode(
      '<!-- by hand -->\n<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10">' +
        '<image xlink:href="data:image/png;base64,iVBORw0KGgo=" width="1" height="1"/><use href="#a"/><path id="a" d="M0 0L1 1"/></svg>',
    );
    expect(drawingOnlySvgBytes(svg)).toBe(svg);
  });

  it.each([
    ['text that is not XML', '<svg xmlns="http://www.w3.org/2000/svg"><path></svg>'],
    ['XML that is not SVG', '<html xmlns="http://www.w3.org/1999/xhtml"><body/></html>'],
    ['an SVG element in another namespace', '<svg xmlns="http://tool.example/ns"><path d="M0 0"/></svg>'],
    ['nothing at all', ''],
  ])('reads no drawing from %s', (_name, text) => {
    expect(drawingOnlySvg(text)).toBeUndefined();
  });
});

// Entities a file declares for itself can nest until a few hundred bytes
// stand for gigabytes of text; no parser is let near them.
describe('an SVG that declares anything', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });
  const SVG_OPEN = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">';
  const utf16 = (text: string) => text.split('').flatMap((c) => [c.charCodeAt(0), 0]);

  it.each([
    ['nested entities', LAUGHS_SVG],
    ['an entity of an outside file', `<?xml version="1.0"?>\n<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>${SVG_OPEN}<text>&x;</text></svg>`],
    ['an internal subset that only comments', `<!DOCTYPE svg [ <!-- nothing --> ]>${SVG_OPEN}<rect width="1" height="1"/></svg>`],
    ['a document type whose quoted name hides the subset', `<!DOCTYPE svg PUBLIC "a>b" 'c"d' [<!ENTITY a "b">]>${SVG_OPEN}<rect width="1" height="1"/></svg>`],
    ['a document type after the root element', `${SVG_OPEN}<!DOCTYPE svg [<!ENTITY a "b">]><rect width="1" height="1"/></svg>`],
    ['a declaration without a document type', `${SVG_OPEN}<!ENTITY a "b"><rect width="1" height="1"/></svg>`],
    ['a document type that never ends', `<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN${SVG_OPEN}</svg>`],
    ['an entity used but not declared', `${SVG_OPEN}<text>&i;</text></svg>`],
  ])('reads no drawing from %s, without parsing what it declares', (_name, text) => {
    const parse = vi.spyOn(DOMParser.prototype, 'parseFromString');
    expect(drawingOnlySvg(text)).toBeUndefined();
    for (const [source] of parse.mock.calls) expect(source).not.toMatch(/<!(DOCTYPE|ENTITY)/i);
  });

  it.each([
    ['UTF-16 with its mark', (text: string) => new Uint8Array([0xff, 0xfe, ...utf16(text)])],
    ['UTF-16 without a mark', (text: string) => new Uint8Array(utf16(text))],
    [
      'UTF-7, which spells its angle brackets otherwise',
      (text: string) => new TextEncoder().encode(text.replace('<?xml version="1.0"?>', '<?xml version="1.0" encoding="UTF-7"?>').replaceAll('<!', '+ADw-!')),
    ],
  ])('reads no drawing from declarations in %s, to show nor to keep', (_name, encode) => {
    const bytes = encode(LAUGHS_SVG);
    expect(drawingOnlySvgBytes(bytes)).toBeUndefined();
    expect(undeclaredSvgBytes(bytes)).toBeUndefined();
  });

  it('drops a document type that only names the standard, keeping the drawing', () => {
    const text = `\uFEFF<?xml version="1.0"?>\n<!-- drawn by hand -->\n<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">\n${SVG_OPEN}<rect width="4" height="4"/></svg>`;
    const drawing = drawingOnlySvg(text) ?? '';
    expect(drawing).toContain('<rect width="4" height="4"/>');
    expect(drawing).not.toContain('DOCTYPE');
  });
});
