// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';

import { drawingOnlySvg, drawingOnlySvgBytes } from './svgDrawing';
import { CRAFTED_SVG, NOT_IN_DRAWING } from './testPictures';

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
